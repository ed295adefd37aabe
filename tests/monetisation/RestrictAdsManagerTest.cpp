/*
 * Drives the limits on two rewarded adverts with a scripted advert SDK and a clock moved by hand.
 * Coin adverts are counted within a window and lock on the fourth; the show-answer advert locks
 * for a day after one view. Both limits live in stored strings, so the restart tests age or
 * overwrite these, rebuild the game and check what it resumes. The last fixture leaves the notice
 * callbacks as the scene wired them and looks at the notifications left pending.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/Text.h"
#include "platform/RecordingNotifications.h"
#include "monetisation/AdvertFixture.h"

namespace {

using monetisation_test::AdvertFixture;

struct RestrictAdsManagerTest : AdvertFixture {
    std::vector<double> coinNotices;
    std::vector<double> answerNotices;

    // Hooks the manager that is live at the time of the call, which is why the restart loop calls
    // it again after RestartGame.
    void Listen() {
        Quota().CionAdNotification = [this](double s) { coinNotices.push_back(s); };
        Quota().ShowAnswerAdNotification = [this](double s) { answerNotices.push_back(s); };
    }
    // Moves the wall clock without running a frame. The game notices the jump when frames run or
    // when it restarts, so a test has to do one of these before it checks a lock.
    void Clock(double seconds) { t.engine.GetClock().MoveWallClock(seconds); }
    engine::GameObject& CoinCover() { return *Quota().lockPanel.front(); }
    engine::GameObject& AnswerCover() { return *Quota().lockPanel2; }
    std::string CoinCountdown() { return Quota().timeTxt.front()->GetText(); }
    // The advert has to be loaded before it is shown and shown before it is closed. The frame at
    // the end lets the game act on the close.
    void WatchAnswerAdvert() {
        sdk.SetLoaded(Rewarded(), true);
        Ads().ShowAdShowAnswer();
        sdk.CloseRewarded(Rewarded(), true);
        t.Frames(1);
    }
};

constexpr double Hour = 3600;

TEST_F(RestrictAdsManagerTest, AFirstStartLeavesBothAdvertsOpen) {
    EXPECT_EQ(Stored(RestrictAdsManager::AdAmountKey), "0");
    EXPECT_EQ(Stored(RestrictAdsManager::AdsTimeKey), Now());
    EXPECT_EQ(Stored(RestrictAdsManager::AdsTime2Key), Now());
    EXPECT_TRUE(Quota().CanWatchAd());
    EXPECT_TRUE(Quota().CanWatchAd2());
    EXPECT_FALSE(CoinCover().ActiveSelf());
    EXPECT_FALSE(AnswerCover().ActiveSelf());
}

TEST_F(RestrictAdsManagerTest, TheFourthCoinAdvertOfAWindowLocksCoinAdvertsForFourHours) {
    Listen();
    // Taken before the first advert, while the clock stands where the window will begin. With a
    // first advert at 10:00 the stored end is 14:00, and the adverts at 11:00 and 12:00 must leave
    // it there.
    const std::string first = t.engine.GetClock().LocalNow().AddSeconds(4 * Hour).ToString();
    for (int n = 1; n <= 3; ++n) {
        WatchCoinAdvert();
        EXPECT_EQ(Stored(RestrictAdsManager::AdAmountKey), std::to_string(n));
        EXPECT_EQ(Stored(RestrictAdsManager::AdsTimeKey), first) << "the window runs from its first advert";
        EXPECT_TRUE(Quota().CanWatchAd());
        // Three steps of one hour keep the fourth advert inside the four-hour window. A longer
        // step could end the window and make that advert the first of a new one.
        Clock(Hour);
    }
    // Opens the win dialog with its advert buttons showing, so that the lock can be seen to swap
    // them while the dialog is up.
    Messages().YouWinMessage(true, "سیب", LevelType::Words);
    t.Frames(1);
    ASSERT_TRUE(Messages().InternetButtons->ActiveSelf());
    // Computed afresh because the fourth advert moves the end: with the first at 10:00, the fourth
    // comes at 13:00 and the lock runs to 17:00, not 14:00.
    const std::string end = t.engine.GetClock().LocalNow().AddSeconds(4 * Hour).ToString();
    WatchCoinAdvert();
    EXPECT_EQ(Stored(RestrictAdsManager::AdAmountKey), "4");
    EXPECT_EQ(Stored(RestrictAdsManager::AdsTimeKey), end) << "the lock runs four hours from the fourth";
    EXPECT_FALSE(Quota().CanWatchAd());
    EXPECT_TRUE(CoinCover().ActiveSelf());
    for (auto* button : Quota().adButton) EXPECT_FALSE(button->interactable);
    // Fractions of a second are dropped, so just after the lock begins the text already reads one
    // second less than four hours.
    EXPECT_EQ(CoinCountdown(), "۳ : ۵۹ : ۵۹");
    EXPECT_FALSE(Messages().InternetButtons->ActiveSelf()) << "the win dialog gives way to its no-advert buttons";
    EXPECT_TRUE(Messages().NotInternetButtons->ActiveSelf());
    ASSERT_EQ(coinNotices.size(), 1u);
    EXPECT_NEAR(coinNotices[0], 4 * Hour, 1);

    t.Seconds(2);
    EXPECT_EQ(CoinCountdown(), "۳ : ۵۹ : ۵۷") << "the countdown moves every second";
    Clock(4 * Hour);
    // The jump is picked up by the countdown's next one-second step, so slightly more than a
    // second of game time has to run.
    t.Seconds(1.1);
    EXPECT_TRUE(Quota().CanWatchAd()) << "the end of the countdown opens coin adverts";
    EXPECT_EQ(Stored(RestrictAdsManager::AdAmountKey), "0");
    EXPECT_FALSE(CoinCover().ActiveSelf());
}

TEST_F(RestrictAdsManagerTest, ARestartResumesOrEndsTheCoinWindowByItsStoredEnd) {
    struct Case {
        const char* name;
        int amount;
        double endIn; // seconds from the restart
        bool open;
        const char* amountAfter;
    };
    // The limit for resuming a lock lies between 9 and 10 seconds: 10 s left keeps the lock and
    // its count of 4, while 9 s left opens the adverts and clears the count to 0. With a count of
    // 2 nothing is locked, and the stored end decides whether that count is kept or cleared.
    const Case cases[] = {
        {"a lock with an hour left resumes", 4, Hour, false, "4"},
        {"a lock with 10 s left resumes", 4, 10, false, "4"},
        {"a lock with 9 s left is over", 4, 9, true, "0"},
        {"a window still open keeps its count", 2, Hour, true, "2"},
        {"a window that has ended starts afresh", 2, -60, true, "0"},
    };
    // The cases share one fixture, so each overwrites both stored values before its restart and
    // takes nothing over from the case before.
    for (const Case& c : cases) {
        // Stored times keep whole seconds: the restart happens on one, so 10 s left is exactly 10 s.
        t.engine.GetClock().SetLocalNow(*engine::DateTime::Parse(Now()));
        SafePlayerPrefs::SetString(RestrictAdsManager::AdAmountKey, std::to_string(c.amount));
        SafePlayerPrefs::SetString(RestrictAdsManager::AdsTimeKey,
                                   t.engine.GetClock().LocalNow().AddSeconds(c.endIn).ToString());
        RestartGame();
        Listen();
        EXPECT_EQ(Quota().CanWatchAd(), c.open) << c.name;
        EXPECT_EQ(CoinCover().ActiveSelf(), !c.open) << c.name;
        EXPECT_EQ(Stored(RestrictAdsManager::AdAmountKey), c.amountAfter) << c.name;
    }
}

TEST_F(RestrictAdsManagerTest, TheShowAnswerAdvertRestsADayAcrossARestartAndAClockSetBack) {
    Listen();
    Start(LevelType::Words, 1);
    const std::string end = t.engine.GetClock().LocalNow().AddSeconds(24 * Hour).ToString();
    WatchAnswerAdvert();
    EXPECT_EQ(Stored(RestrictAdsManager::AdsTime2Key), end);
    EXPECT_FALSE(Quota().CanWatchAd2());
    EXPECT_TRUE(AnswerCover().ActiveSelf());
    EXPECT_FALSE(Quota().adButton2->interactable);
    ASSERT_EQ(answerNotices.size(), 1u);
    // One second of tolerance covers the fraction lost in the stored time and the frame that has
    // run since.
    EXPECT_NEAR(answerNotices[0], 24 * Hour, 1);

    struct Step {
        const char* name;
        double move;
        bool open;
    };
    // The moves add up, counted from the advert: 23 h, then 21 h, then 23 h 59 min 40 s, then 24 h
    // 1 min. The lock has to hold for the first three and be gone at the fourth.
    const Step steps[] = {
        {"23 hours later, after a restart", 23 * Hour, false},
        {"the clock set back two hours", -2 * Hour, false},
        {"back, 20 s before the day is over", 2 * Hour + 3580, false},
        {"a day and a minute after the advert", 80, true},
    };
    for (const Step& s : steps) {
        Clock(s.move);
        RestartGame();
        EXPECT_EQ(Quota().CanWatchAd2(), s.open) << s.name;
        EXPECT_EQ(AnswerCover().ActiveSelf(), !s.open) << s.name;
    }
}

TEST_F(RestrictAdsManagerTest, ADamagedStoredDateFailsOnlyItsOwnCheckAndIsMendedByTheNextAdvert) {
    Start(LevelType::Words, 1);
    WatchAnswerAdvert();
    ASSERT_FALSE(Quota().CanWatchAd2());
    // A count of 4 together with a readable end in the future would lock coin adverts, so it is
    // the unreadable date that leaves them open here.
    SafePlayerPrefs::SetString(RestrictAdsManager::AdAmountKey, "4");
    SafePlayerPrefs::SetString(RestrictAdsManager::AdsTimeKey, "not a date");
    RestartGame();
    EXPECT_TRUE(Quota().CanWatchAd()) << "a coin lock that cannot be read does not lock coin adverts";
    EXPECT_FALSE(Quota().CanWatchAd2()) << "the show-answer lock still resumes";
    bool logged = false;
    // Looks for the damaged text itself in the log, so a general message without the stored value
    // would not pass.
    for (const auto& line : t.engine.GetLog().Lines()) logged |= line.find("not a date") != std::string::npos;
    EXPECT_TRUE(logged);

    // With the count back at 0 the next advert is the first of a window, and that is the one that
    // writes a new end time over the damaged text.
    SafePlayerPrefs::SetString(RestrictAdsManager::AdAmountKey, "0");
    WatchCoinAdvert();
    EXPECT_EQ(Stored(RestrictAdsManager::AdsTimeKey), t.engine.GetClock().LocalNow().AddSeconds(4 * Hour).ToString());
    // Restarting again makes the game parse the new date; the count of 1 shows that the window was
    // resumed rather than cleared.
    RestartGame();
    EXPECT_TRUE(Quota().CanWatchAd());
    EXPECT_EQ(Stored(RestrictAdsManager::AdAmountKey), "1") << "the mended window counts on";
}

TEST(RestrictAdsManagerCountdown, ShowsHoursWithinTheDayMinutesAndSecondsInPersianDigits) {
    struct Case {
        double seconds;
        const char* text;
    };
    // The parts are not padded with zeros, and whole days are left out: 25 h and 61 s is one day,
    // 1 h, 1 min and 1 s, and shows as 1 : 1 : 1. The 59.9 case shows that seconds are cut, not
    // rounded up to a minute.
    const Case cases[] = {
        {3 * Hour + 5 * 60 + 9, "۳ : ۵ : ۹"},
        {4 * Hour, "۴ : ۰ : ۰"},
        {59.9, "۰ : ۰ : ۵۹"},
        {25 * Hour + 61, "۱ : ۱ : ۱"},
    };
    for (const Case& c : cases) EXPECT_EQ(RestrictAdsManager::Countdown(c.seconds), c.text) << c.seconds;
}

} // namespace

namespace {

// With the scene's own wiring: each lock leaves one pending notification for the moment it ends, also after a
// restart that resumes it.
struct RestrictAdsNoticeTest : AdvertFixture {
    platform::RecordingNotifications scheduler;

    void SetUp() override {
        // Provided before the scene is built, so that notices scheduled during start-up reach this
        // recorder.
        t.engine.GetServices().Provide<platform::NotificationService>(&scheduler);
        AdvertFixture::SetUp();
    }
    void TearDown() override {
        // The scene goes down first, while the scheduler is still registered. The pointer is
        // cleared afterwards because the scheduler is a member of this fixture and is destroyed
        // before its base classes.
        AdvertFixture::TearDown();
        t.engine.GetServices().Provide<platform::NotificationService>(nullptr);
    }
    // Picks out the lock notices by their title, as other notifications may be pending too. The
    // title has to equal the game's text exactly; if the two drift apart the list comes back
    // empty.
    std::vector<double> LockNotices() {
        std::vector<double> delays;
        for (const auto& n : scheduler.pending) {
            if (n.title == "پایان محدودیت تبلیغاتی 😍") delays.push_back(n.delaySeconds);
        }
        return delays;
    }
};

TEST_F(RestrictAdsNoticeTest, ALockSchedulesItsEndNoticeAndARestartSchedulesItAgain) {
    EXPECT_TRUE(LockNotices().empty());
    Start(LevelType::Words, 1);
    sdk.SetLoaded(Rewarded(), true);
    Ads().ShowAdShowAnswer();
    sdk.CloseRewarded(Rewarded(), true);
    t.Frames(1);
    ASSERT_EQ(LockNotices().size(), 1u);
    EXPECT_NEAR(LockNotices()[0], 24 * 3600, 1);

    // One hour of the 24 has passed, so the notice scheduled after the restart must be due in 23
    // hours. A full day would mean that the lock had been started anew.
    t.engine.GetClock().MoveWallClock(3600);
    RestartGame();
    ASSERT_EQ(LockNotices().size(), 1u) << "a start cancels the old notices and the lock schedules its own again";
    EXPECT_NEAR(LockNotices()[0], 23 * 3600, 1);
}

} // namespace
