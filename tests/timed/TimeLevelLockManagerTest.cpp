/*
 * Checks the lock that closes the timed mode for a day after a run: how its end is stored, what it
 * costs to open early, and how the speed-up shortens it. The tests start a run, move the wall
 * clock and let a frame pass so the lock can react; a restart shows what survives in the stored
 * values alone. Remaining time is compared in ticks or seconds, while the price follows the half
 * hours still to wait.
 */
#include <cstdint>
#include <optional>

#include "engine/Text.h"
#include "shell/MessageManager.h"
#include "timed/PackedDateTime.h"
#include "timed/TimedFixture.h"

namespace timed_test {
namespace {

using TimedLock = TimedFixture;
constexpr double Hour = 3600;
constexpr double Minute = 60;

TEST(PackedTime, MarksALocalTimeAndKeepsTheUtcTicks) {
    engine::DateTime utc = *engine::DateTime::Parse("2026-03-20 06:30:00");
    std::string text = PackedDateTime::ToText(utc);
    ASSERT_EQ(text[0], '-'); // bit 63 set: written with its minus sign
    int64_t value = std::stoll(text);
    // The top two bits must be exactly 10; the shift is done unsigned so that the sign does not
    // spread into the result.
    EXPECT_EQ(static_cast<uint64_t>(value) >> 62, 0b10u);
    EXPECT_EQ(value & PackedDateTime::TickMask, utc.Ticks());
    EXPECT_EQ(PackedDateTime::Parse(text), utc);
    // The long number is one below the smallest 64-bit value, so it overflows; \"12345\" is a
    // valid number but lacks the mark in its top bits.
    for (const char* bad : {"", "0", "12345", "-", "abc", "-9223372036854775809", "1e9", " -1"})
        EXPECT_EQ(PackedDateTime::Parse(bad), std::nullopt) << bad;
}

TEST_F(TimedLock, ARunLocksTheModeForADayWithACountdownAndAPrice) {
    ASSERT_FALSE(Lock().IsLocked());
    EXPECT_EQ(Lock().GetUnlockCost(), 10);
    Run().StartGame();
    const engine::DateTime end = t.engine.GetClock().UtcNow().AddSeconds(24 * Hour);
    EXPECT_TRUE(Lock().IsLocked());
    EXPECT_EQ(SafePlayerPrefs::GetString("TimeLockEnd")[0], '-');
    Frames(1);
    // One frame has passed, so slightly less than 24 hours is left and the display drops the
    // fraction of a second.
    EXPECT_EQ(Lock().timerText->GetText(), "۲۳:۵۹:۵۹");
    EXPECT_FALSE(Lock().normalButton->ActiveSelf());
    EXPECT_TRUE(Lock().lockedButton->ActiveSelf());
    EXPECT_TRUE(Lock().speedButton->ActiveSelf());
    EXPECT_FALSE(Lock().speedIcon->ActiveSelf());
    EXPECT_EQ(Lock().speedButtonText->GetText(), "x۴");

    // The price counts started half hours of the plain time still to wait.
    struct Case {
        double untilEnd;
        int price;
    };
    // The price is 10 plus 5 for each started half hour: 24 hours are 48 of them, 10 + 240 = 250,
    // and 23:50 still counts 48. 31 minutes start a second half hour and cost 20, while a single
    // second costs as much as a full 30 minutes.
    const Case cases[] = {{24 * Hour, 250},  {23 * Hour + 50 * Minute, 250},
                          {30 * Minute, 15}, {29 * Minute, 15},
                          {31 * Minute, 20}, {1, 15}};
    for (const Case& c : cases) {
        t.engine.GetClock().SetLocalNow(t.engine.GetClock().ToLocal(end.AddSeconds(-c.untilEnd)));
        EXPECT_EQ(Lock().GetUnlockCost(), c.price) << c.untilEnd;
    }
    t.engine.GetClock().SetLocalNow(t.engine.GetClock().ToLocal(end.AddSeconds(-5)));
    Frames(1);
    EXPECT_EQ(Lock().costText->GetText(), "۱۵");
    EXPECT_TRUE(Lock().IsLocked());
    // The countdown clears the lock by itself once under a second is left.
    MoveWallClock(4.5);
    // About half a second is left here, 5 less the 4.5 moved and the frames run, yet the lock
    // already opens.
    Frames(1);
    EXPECT_FALSE(Lock().IsLocked());
    EXPECT_TRUE(Lock().normalButton->ActiveSelf());
    EXPECT_FALSE(Lock().lockedButton->ActiveSelf());
    EXPECT_EQ(Lock().GetUnlockCost(), 10);
}

TEST_F(TimedLock, UnlockingForCoinsNeedsThePriceOrOpensTheStore) {
    Run().StartGame();
    Frames(1);
    // One coin short of the 250 that a full day costs, so the lock and the coins must both stay as
    // they are.
    SetCoins(249);
    Lock().TryUnlockWithCoins();
    Frames(1);
    EXPECT_TRUE(Lock().IsLocked());
    EXPECT_EQ(Coins(), 249);
    EXPECT_TRUE(MessageManager::Instance().IsShown(MessageManager::Message::Store));
    SetCoins(300);
    Lock().TryUnlockWithCoins();
    EXPECT_FALSE(Lock().IsLocked());
    // 300 less the price of 250.
    EXPECT_EQ(Coins(), 50);
}

TEST_F(TimedLock, TheSpeedUpCountsFourTimesFasterAcrossARestart) {
    Run().StartGame();
    Frames(1);
    MoveWallClock(4 * Hour); // 20 hours left
    Lock().WatchAdForActiveSpeed();
    EXPECT_EQ(rewardedAsked, 1);
    EXPECT_TRUE(Lock().SpeedActive());
    EXPECT_EQ(SafePlayerPrefs::GetString("TimeSpeedActive"), "1");
    Frames(1);
    EXPECT_FALSE(Lock().speedButton->ActiveSelf());
    EXPECT_TRUE(Lock().speedIcon->ActiveSelf());

    // While the speed-up runs, each real second takes four off the wait: 20 - 2 * 4 = 12 hours.
    MoveWallClock(2 * Hour);
    Restart();
    EXPECT_TRUE(Lock().SpeedActive());
    // Two real hours took eight off the twenty.
    EXPECT_NEAR(static_cast<double>(Lock().GetRealRemainingTicks()) / engine::DateTime::TicksPerSecond, 12 * Hour, 1);
    // The restart schedules one reminder, set by the sped-up wait of 12 hours and not by the plain
    // 18.
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_NEAR(notices[0], 12 * Hour, 1);
    // The price keeps following the plain time: 18 hours are 36 half hours.
    EXPECT_EQ(Lock().GetUnlockCost(), 10 + 36 * 5);

    // Twelve hours at four times the speed pass in three real ones. Stopping 10 seconds short
    // leaves about 40 counted seconds, so the lock must still hold.
    MoveWallClock(3 * Hour - 10);
    Frames(1);
    EXPECT_TRUE(Lock().IsLocked());
    MoveWallClock(10);
    Frames(1);
    EXPECT_FALSE(Lock().IsLocked());
    EXPECT_FALSE(Lock().SpeedActive());
    EXPECT_EQ(SafePlayerPrefs::GetString("TimeSpeedActive"), "0");
    EXPECT_FALSE(Lock().speedIcon->ActiveSelf());

    // The next run's lock starts without the old speed-up.
    Run().StartGame();
    Frames(1);
    EXPECT_TRUE(Lock().IsLocked());
    EXPECT_FALSE(Lock().SpeedActive());
}

TEST_F(TimedLock, NoAdvertNoSpeedUp) {
    Run().StartGame();
    advertReady = false;
    Lock().WatchAdForActiveSpeed();
    // The request is counted even though no advert is ready; only a watched advert may store a
    // start for the speed-up.
    EXPECT_EQ(rewardedAsked, 1);
    EXPECT_FALSE(Lock().SpeedActive());
    EXPECT_FALSE(SafePlayerPrefs::HasKey("TimeSpeedStart"));
}

TEST_F(TimedLock, TheReminderIsScheduledAtStartOnlyWithAQuarterHourLeft) {
    struct Case {
        double leftAtRestart;
        bool notice;
    };
    // The second case lies one second above the quarter hour and still gets its reminder; the last
    // one restarts a minute after the lock has run out.
    const Case cases[] = {{20 * Hour, true}, {15 * Minute + 1, true}, {10 * Minute, false}, {-Minute, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.leftAtRestart);
        Run().StartGame();
        Frames(1);
        MoveWallClock(24 * Hour - c.leftAtRestart);
        // Drops notices from before the restart, so that the count below belongs to the restart
        // alone.
        notices.clear();
        Restart();
        ASSERT_EQ(notices.size(), c.notice ? 1u : 0u);
        if (c.notice) EXPECT_NEAR(notices[0], c.leftAtRestart, 1);
        EXPECT_EQ(Lock().IsLocked(), c.leftAtRestart > 0);
        Lock().TryUnlockWithCoins();
    }
}

TEST_F(TimedLock, AChangeOfTimeZoneDoesNotMoveTheEnd) {
    Run().StartGame();
    Frames(1);
    int64_t before = Lock().GetRealRemainingTicks();
    t.engine.GetClock().SetZoneOffsetMinutes(-300);
    Restart();
    // The end is kept in UTC ticks, so the new offset must not shift it; the tolerance only leaves
    // room for the frames that pass.
    EXPECT_NEAR(static_cast<double>(before - Lock().GetRealRemainingTicks()) / engine::DateTime::TicksPerSecond, 0,
                0.1);
}

TEST_F(TimedLock, ADamagedLockOrAClockSetFarBackNeverHoldsTheModeShut) {
    struct Case {
        const char* stored;
        bool locked;
    };
    // The long number is positive, so its top bit is clear and it lacks the mark of a packed local
    // time.
    const Case cases[] = {{"not a time", false}, {"5249369478581067776", false}, {"", false}};
    for (const Case& c : cases) {
        SafePlayerPrefs::SetString("TimeLockEnd", c.stored);
        Restart();
        EXPECT_EQ(Lock().IsLocked(), c.locked) << c.stored;
        EXPECT_TRUE(Lock().normalButton->ActiveSelf()) << c.stored;
    }

    // A clock moved a year back: the wait is never longer than a whole lock.
    Run().StartGame();
    Frames(1);
    MoveWallClock(-365 * 24 * Hour);
    Restart();
    EXPECT_TRUE(Lock().IsLocked());
    EXPECT_LE(static_cast<double>(Lock().GetRealRemainingTicks()) / engine::DateTime::TicksPerSecond, 24 * Hour);
    EXPECT_EQ(Lock().GetUnlockCost(), 250);
    // The end first stored still lies about a year ahead on the rewound clock, so opening after
    // one day shows that the wait was really cut to 24 hours.
    MoveWallClock(24 * Hour);
    Frames(1);
    EXPECT_FALSE(Lock().IsLocked());
}

} // namespace
} // namespace timed_test
