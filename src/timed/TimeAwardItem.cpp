#include "timed/TimeAwardItem.h"

#include <string>

#include "engine/GameObject.h"
#include "engine/Text.h"
#include "storage/PersianNumbers.h"

void TimeAwardItem::Start() {
    // The levels text is the run's (the scene writes the step's levels into it): a ladder first shown at the end
    // of a run, when this start step runs, already holds what the run still misses.
    if (awardText) awardText->SetText(PersianNumbers::ToPersianNumber(award));
}

void TimeAwardItem::Reset() {
    if (levelText) levelText->SetText(PersianNumbers::ToPersianNumber(level));
    if (lockObject) lockObject->SetActive(true);
}

bool TimeAwardItem::ConsumeLevel(int& value) {
    int old = value;
    bool reached = old >= level;
    if (levelText) levelText->SetText(reached ? std::string() : PersianNumbers::ToPersianNumber(level - old));
    if (lockObject) lockObject->SetActive(!reached);
    value = old - level;
    return reached;
}
