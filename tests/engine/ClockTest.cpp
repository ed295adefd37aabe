/*
 * Pins down date arithmetic, the engine's clocks and the seeded random source. Ticks count from
 * 0001-01-01, and Clock takes a UTC instant plus a zone offset in minutes, from which it derives
 * the local reading.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/Clock.h"
#include "engine/DateTime.h"
#include "engine/Random.h"

using namespace engine;

TEST(DateTimeTest, RoundTripsTextAndParts) {
    struct Case {
        const char* text;
        int y, mo, d, h, mi, s;
    };
    for (const Case& c :
         {Case{"0001-01-01 00:00:00", 1, 1, 1, 0, 0, 0}, Case{"2024-02-29 23:59:59", 2024, 2, 29, 23, 59, 59},
          Case{"2026-12-23 10:05:07", 2026, 12, 23, 10, 5, 7}}) {
        auto parsed = DateTime::Parse(c.text);
        ASSERT_TRUE(parsed) << c.text;
        EXPECT_EQ(parsed->ToString(), c.text);
        EXPECT_EQ(*parsed, DateTime::FromParts(c.y, c.mo, c.d, c.h, c.mi, c.s));
        EXPECT_EQ(parsed->Year(), c.y);
        EXPECT_EQ(parsed->Second(), c.s);
    }
    EXPECT_EQ(DateTime::FromParts(1, 1, 1).Ticks(), 0);
    // 1970-01-01 is 719162 days after 0001-01-01.
    EXPECT_EQ(DateTime::UnixEpochTicks(), 719162LL * DateTime::TicksPerDay);
    // Impossible dates are refused, not rolled over: 2023 has no 29 February, and hour 24 does not
    // become the next day.
    for (const char* bad : {"2023-02-29 00:00:00", "2026-13-01 00:00:00", "2026-01-01 24:00:00", "yesterday", ""}) {
        EXPECT_FALSE(DateTime::Parse(bad)) << bad;
    }
}

TEST(ClockTest, FramesMoveEveryClockAndTheUserMovesOnlyTheWallClock) {
    DateTime local = *DateTime::Parse("2026-03-20 10:00:00");
    // At +210 minutes, 10:00 local is 06:30 UTC, which is what the constructor expects.
    Clock clock(local.AddTicks(-210 * DateTime::TicksPerMinute), 210);
    EXPECT_EQ(clock.LocalNow(), local);
    clock.Advance(0.5);
    clock.Advance(0.25);
    EXPECT_DOUBLE_EQ(clock.FrameDuration(), 0.25);
    EXPECT_DOUBLE_EQ(clock.Time(), 0.75);
    EXPECT_DOUBLE_EQ(clock.RealtimeSinceStartup(), 0.75);
    EXPECT_EQ(clock.LocalNow(), local.AddSeconds(0.75));

    // The wall clock falls back from 10:00:00.75 to 09:00:00.75, while time since startup must not
    // notice.
    clock.MoveWallClock(-3600);
    EXPECT_EQ(clock.LocalNow(), local.AddSeconds(0.75 - 3600));
    EXPECT_DOUBLE_EQ(clock.RealtimeSinceStartup(), 0.75);

    // A new time zone changes the local reading, not the instant.
    DateTime utc = clock.UtcNow();
    clock.SetZoneOffsetMinutes(0);
    EXPECT_EQ(clock.UtcNow(), utc);
    EXPECT_EQ(clock.LocalNow(), utc);

    clock.SetLocalNow(*DateTime::Parse("2027-01-01 00:00:00"));
    EXPECT_EQ(clock.LocalNow().ToString(), "2027-01-01 00:00:00");
}

TEST(RandomTest, RangeIsHalfOpenAndSeedable) {
    Random a(42), b(42);
    std::set<int> seen;
    // Equal seeds must give equal sequences, and 2000 draws are ample to meet all five values from
    // 3 to 7.
    for (int i = 0; i < 2000; ++i) {
        int x = a.Range(3, 8);
        EXPECT_EQ(x, b.Range(3, 8));
        EXPECT_GE(x, 3);
        EXPECT_LT(x, 8);
        seen.insert(x);
    }
    EXPECT_EQ(seen.size(), 5u);
    EXPECT_EQ(a.Range(5, 5), 5);
    // An empty or reversed range yields its lower bound instead of failing.
    EXPECT_EQ(a.Range(5, 2), 5);
}
