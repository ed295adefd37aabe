/*
 * Drives the daily wheel of fortune by moving the engine's wall clock and returning to the home
 * panel. The time of the last reward is kept as text in the preferences, and the wheel opens once
 * a full day has passed since then. Tests move the clock first and then visit home, because the
 * visit is what triggers the check. The dialog appears a frame later, so frames must run before it
 * is looked for.
 */
#include "economy/EconomyFixture.h"

#include "economy/DailyReward.h"
#include "shell/UiManager.h"

namespace economy_test {
namespace {

using Daily = EconomyFixture;
using engine::DateTime;

// In seconds, the unit MoveWallClock takes: 24 * 60 * Minute is 86400, one day.
constexpr double Minute = 60;

bool WheelOpen(EconomyFixture& f) { return f.Open(MessageManager::Message::WheelOfFortune); }

// Goes by way of the level panel so that home is entered anew, which runs the daily check. The
// frames afterwards let a requested dialog open.
void GoHome(EconomyFixture& f) {
    UiManager::Instance().GoToLevelPanel();
    UiManager::Instance().GoToHomePanel();
    f.t.Frames(2);
}

TEST_F(Daily, TheStoredTimeRoundTripsTheLocalDateAndTimeToTheSecond) {
    // Covers a leap day and both ends of the four-digit year range.
    for (const char* text :
         {"2026-03-20 10:00:00", "2024-02-29 23:59:59", "0001-01-01 00:00:00", "9999-12-31 00:00:01"}) {
        auto parsed = DailyReward::ParseTime(text);
        ASSERT_TRUE(parsed.has_value()) << text;
        EXPECT_EQ(DailyReward::FormatTime(*parsed), text);
    }
    // Refused are an empty text, another date order, a day that February lacks and a time without
    // seconds.
    for (const char* bad : {"", "20/03/2026 10:00:00", "2026-02-30 10:00:00", "2026-03-20 10:00"})
        EXPECT_FALSE(DailyReward::ParseTime(bad).has_value()) << bad;
}

TEST_F(Daily, TheFirstCheckStoresTheTimeAndOpensNothing) {
    // The scene's clock starts at this moment and the check has already run during setup, so the
    // stored text equals the start time exactly.
    EXPECT_EQ(SafePlayerPrefs::GetString(DailyReward::DailyRewardKey), "2026-03-20 10:00:00");
    t.Frames(2);
    EXPECT_FALSE(WheelOpen(*this));
}

TEST_F(Daily, TwentyThreeHoursFiftyNineMinutesIsNotADayAndTwentyFourHoursIs) {
    // 86400 - 60 = 86340 seconds, one minute short of a day.
    t.engine.GetClock().MoveWallClock(24 * 60 * Minute - Minute);
    GoHome(*this);
    EXPECT_FALSE(WheelOpen(*this));
    // The frames of the first visit moved the clock a little; a day is counted to the tick.
    t.engine.GetClock().SetLocalNow(*DateTime::Parse("2026-03-21 09:59:59"));
    GoHome(*this);
    EXPECT_FALSE(WheelOpen(*this));
    t.engine.GetClock().SetLocalNow(*DateTime::Parse("2026-03-21 10:00:00"));
    // Called directly instead of through GoHome, so that no frame moves the clock between setting
    // it and the check. This shows that exactly 24 hours is enough.
    DailyReward::CheckDailyReward();
    t.Frames(1);
    EXPECT_TRUE(WheelOpen(*this));
}

TEST_F(Daily, ClosingTheWheelWithoutTurningOpensItAgainAtHome) {
    t.engine.GetClock().MoveWallClock(25 * 60 * Minute);
    GoHome(*this);
    EXPECT_TRUE(WheelOpen(*this));
    // Closing without a turn must leave the stored time as it was; if opening the wheel had
    // renewed it, the next visit home would find less than a day gone.
    MessageManager::Instance().WheelOfFortuneMessage(false);
    t.Seconds(0.3);
    EXPECT_FALSE(WheelOpen(*this));
    GoHome(*this);
    EXPECT_TRUE(WheelOpen(*this));
}

TEST_F(Daily, ADailyTurnLaterInTheSameRunCanBeTakenAndClosesTheWheel) {
    t.engine.GetClock().MoveWallClock(25 * 60 * Minute);
    GoHome(*this);
    WheelOfFortuneManager::Instance().TurnWheelBtn();
    // Lets the spin finish, after which the offer of another turn for an ad is open.
    t.Seconds(5.2);
    EXPECT_TRUE(Open(MessageManager::Message::WheelOfFortuneAd));
    MessageManager::Instance().WheelOfFortuneAdMessage(false);
    MessageManager::Instance().WheelOfFortuneMessage(false);
    t.Seconds(0.3);

    // Counts from the first turn, with an hour to spare over the day needed.
    t.engine.GetClock().MoveWallClock(25 * 60 * Minute);
    GoHome(*this);
    ASSERT_TRUE(WheelOpen(*this));
    // The first turn must not leave the button hidden, or the second day's wheel could not be
    // turned.
    EXPECT_TRUE(WheelOfFortuneManager::Instance().TurnButton->ActiveSelf());
    WheelOfFortuneManager::Instance().TurnWheelBtn();
    t.Seconds(5.5);
    EXPECT_FALSE(WheelOpen(*this));
    EXPECT_FALSE(Open(MessageManager::Message::WheelOfFortuneAd));
}

TEST_F(Daily, SettingTheClockBackKeepsTheWheelClosedUntilADayPastTheStoredTime) {
    // Two days before the stored time the elapsed time is negative, and the check must not take
    // that for a new day or store the earlier date. If it did, the wheel would open at the next
    // step, on the 21st at 09:59.
    t.engine.GetClock().SetLocalNow(*DateTime::Parse("2026-03-18 10:00:00"));
    GoHome(*this);
    EXPECT_FALSE(WheelOpen(*this));
    t.engine.GetClock().SetLocalNow(*DateTime::Parse("2026-03-21 09:59:00"));
    GoHome(*this);
    EXPECT_FALSE(WheelOpen(*this));
    t.engine.GetClock().SetLocalNow(*DateTime::Parse("2026-03-21 10:00:00"));
    GoHome(*this);
    EXPECT_TRUE(WheelOpen(*this));
}

TEST_F(Daily, AnUnreadableStoredTimeStartsTheDayAfresh) {
    // Wrong in date order and without seconds, so ParseTime gives no value.
    SafePlayerPrefs::SetString(DailyReward::DailyRewardKey, "20/03/2026 10:00");
    t.engine.GetClock().SetLocalNow(*DateTime::Parse("2026-03-22 08:00:00"));
    GoHome(*this);
    // The check replaces the bad text with the current time and opens nothing, so the player waits
    // a full day from now.
    EXPECT_FALSE(WheelOpen(*this));
    auto stored = DailyReward::ParseTime(SafePlayerPrefs::GetString(DailyReward::DailyRewardKey));
    ASSERT_TRUE(stored.has_value());
    // Compared only down to the hour, because the frames run by GoHome may have moved the clock
    // past 08:00:00.
    EXPECT_EQ(stored->ToString().substr(0, 13), "2026-03-22 08");
}

} // namespace
} // namespace economy_test
