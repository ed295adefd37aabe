#pragma once
#include <optional>
#include <string>

#include "engine/Component.h"
#include "engine/DateTime.h"

// The once-a-day free turn of the wheel: remembers the local time of the last payout and opens the wheel
// whenever the home screen is reached a full 24 hours of the device clock later.
class DailyReward : public engine::Component {
public:
    static constexpr const char* DailyRewardKey = "DailyReward";

    void Start() override;

    static void CheckDailyReward();
    static void SaveTimeNow();

    // The stored text form of a local time ("YYYY-MM-DD HH:MM:SS") and back; no value when the text is not one.
    static std::string FormatTime(engine::DateTime local);
    static std::optional<engine::DateTime> ParseTime(const std::string& text);

private:
    static bool CheckDailyRewardDays(int Days);
};
