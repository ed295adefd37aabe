#include "timed/TimeAwardItem.h"

#include <string>

#include "engine/GameObject.h"
#include "engine/Text.h"

void TimeAwardItem::Start() {
    if (awardText) awardText->SetText(std::to_string(award));
    if (levelText) levelText->SetText(std::to_string(level));
}

void TimeAwardItem::Reset() {
    if (levelText) levelText->SetText(std::to_string(level));
    if (lockObject) lockObject->SetActive(true);
}

bool TimeAwardItem::ConsumeLevel(int& value) {
    int old = value;
    bool reached = old >= level;
    if (levelText) levelText->SetText(reached ? std::string() : std::to_string(level - old));
    if (lockObject) lockObject->SetActive(!reached);
    value = old - level;
    return reached;
}
