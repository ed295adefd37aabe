/*
 * Turns a count of solved levels into a bar, unlocked steps and an award. The award has no field
 * of its own: SetValue writes it into the currentCoinAmount label and CurrentCoinAmount reads it
 * back, so that text must stay in plain digits.
 */
#include "timed/TimeAwardManager.h"

#include <algorithm>
#include <string>

#include "engine/Image.h"
#include "engine/Text.h"
#include "timed/TimeAwardItem.h"

void TimeAwardManager::Awake() {
    if (currentCoinAmount) currentCoinAmount->SetText("0");
}

int TimeAwardManager::CurrentCoinAmount() const {
    if (!currentCoinAmount) return 0;
    try {
        return std::stoi(currentCoinAmount->GetText());
    } catch (const std::exception&) {
        return 0;
    }
}

void TimeAwardManager::ResetReward() {
    if (currentCoinAmount) currentCoinAmount->SetText("0");
    SetValue(0);
    for (TimeAwardItem* item : timeAwardItems) item->Reset();
}

bool TimeAwardManager::SetValue(int value) {
    int length = GetMaxLevel();
    if (awardBarValue && length > 0)
        awardBarValue->SetFill(std::clamp(static_cast<float>(value) / static_cast<float>(length), 0.0f, 1.0f));
    int v = value;
    // With steps of 5 and 5 levels, a value of 7 reaches the first and leaves 2, so the second
    // shows 3 to go. Steps after the break keep what they showed.
    for (TimeAwardItem* item : timeAwardItems) {
        if (item->ConsumeLevel(v) && currentCoinAmount) currentCoinAmount->SetText(std::to_string(item->Award()));
        if (v < 1) break;
    }
    return value >= length;
}

int TimeAwardManager::GetMaxLevel() const {
    int sum = 0;
    for (const TimeAwardItem* item : timeAwardItems) sum += item->Level();
    return sum;
}
