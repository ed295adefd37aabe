/*
 * Checks which reminders the scene leaves with a recording scheduler, reading them by their place
 * in its pending list. A start cancels what is pending and then schedules nine: the daily gift at
 * index 0, short absences at 1 to 4 and long ones at 5 to 8. Notices about the end of a lock are
 * added behind them, from index 9. Because the scheduler lives on through Restart(), a second
 * start shows whether the cancelling works.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "monetisation/RestrictAdsManager.h"
#include "online/Notifications.h"
#include "platform/RecordingNotifications.h"
#include "support/GameSceneFixture.h"

namespace {

// The whole scene with a notification scheduler that, like a phone's, outlives each run of the game.
struct NotificationsTest : testing_support::GameSceneFixture {
    platform::RecordingNotifications scheduler;

    void SetUp() override {
        // Has to come before the base SetUp, which starts the scene: that first start already
        // initialises the scheduler and fills it.
        t.engine.GetServices().Provide<platform::NotificationService>(&scheduler);
        GameSceneFixture::SetUp();
    }
};

// Titles are picked at random, so a test can only ask whether a title belongs to the right set.
const std::set<std::string> ShortTitles{"تو هم مثل من حوصلت سررفته؟ 🥺",
                                        "مرحله که توش موندی برات خیلی سخته؟ 🤔",
                                        "به نظر آدم باهوشی میای 🧐",
                                        "نظرت چیه یه دست پندوری بزنیم 🤔😍"};
const std::set<std::string> LongTitles{"سلام دلم برات تنگ شده 🥺", "خبری ازت نیستا 🤔",
                                       "کم پیدایی 🤔"};

TEST_F(NotificationsTest, EveryStartLeavesExactlyTheNineRemindersOfTheLadder) {
    for (int start = 1; start <= 2; ++start) {
        SCOPED_TRACE(start);
        if (start == 2) Restart();
        EXPECT_EQ(scheduler.initialised, start);
        EXPECT_EQ(scheduler.cancels, start);
        ASSERT_EQ(scheduler.pending.size(), 9u) << "nine, not eighteen";
        const auto& daily = scheduler.pending[0];
        EXPECT_EQ(daily.delaySeconds, 24 * 3600);
        EXPECT_EQ(daily.title, "جایزه روزانت آماده شده 😍");
        EXPECT_EQ(daily.text, "برای گرفتن جایزه کلیک کن 🎁");
        // In order of scheduling, not of time: the daily gift at 24 hours comes before the
        // reminder at 6. The last, 1440 hours, is 60 days.
        const double hours[] = {24, 6, 30, 48, 96, 168, 336, 720, 1440};
        for (std::size_t i = 0; i < 9; ++i) {
            const auto& n = scheduler.pending[i];
            EXPECT_EQ(n.delaySeconds, hours[i] * 3600) << i;
            EXPECT_EQ(n.smallIcon, "icon_0");
            EXPECT_EQ(n.largeIcon, "icon_1");
            EXPECT_EQ(n.data, "");
            // The long texts begin at index 5, which is 168 hours or seven days. Index 0 has its
            // own title, checked above, and is left out below.
            const auto& titles = i >= 5 ? LongTitles : ShortTitles;
            if (i >= 1) {
                EXPECT_TRUE(titles.count(n.title)) << i << " " << n.title;
            }
        }
    }
}

TEST_F(NotificationsTest, TheTextsOfTheShortRemindersAreChosenAtRandomAmongAllFour) {
    std::set<std::string> seen;
    for (int run = 0; run < 12 && seen.size() < ShortTitles.size(); ++run) {
        // Seeded before the restart because the start picks the texts. Twelve runs with four
        // titles each give up to 48 picks, and the loop ends early once all four titles were seen.
        t.engine.GetRandom().Seed(static_cast<uint64_t>(run) + 100);
        Restart();
        for (std::size_t i = 1; i <= 4; ++i) seen.insert(scheduler.pending[i].title);
    }
    EXPECT_EQ(seen, ShortTitles);
}

TEST_F(NotificationsTest, TheRemindersLeaveThePlaysRandomNumbersAsTheyWere) {
    // A copy, not a reference, so the restart below cannot move it on.
    engine::Random before = t.engine.GetRandom();
    Restart();
    // Restart runs the scene's own draws too; compare with a run of the same scene without the scheduler.
    engine::Random withReminders = t.engine.GetRandom();
    // Puts the generator back to where the first restart began, so the two runs differ only in
    // having a scheduler.
    t.engine.GetRandom() = before;
    t.engine.GetServices().Provide<platform::NotificationService>(nullptr);
    Restart();
    // Equal next numbers mean that both runs drew equally often. The wide range makes a match by
    // accident about one in a billion.
    EXPECT_EQ(t.engine.GetRandom().Range(0, 1 << 30), withReminders.Range(0, 1 << 30));
}

TEST_F(NotificationsTest, LockNoticesComeAfterTheLockWithTheirOwnTexts) {
    Notifications::Instance().CionAdNotification(4 * 3600);
    Notifications::Instance().ShowAnswerAdNotification(90);
    Notifications::Instance().TimeLevelNotification(1800);
    // Nine reminders of the start plus three notices, so the notices sit at 9, 10 and 11 in the
    // order of the calls.
    ASSERT_EQ(scheduler.pending.size(), 12u);
    EXPECT_EQ(scheduler.pending[9].title, "پایان محدودیت تبلیغاتی 😍");
    EXPECT_EQ(scheduler.pending[9].text,
              "میتونی با تبلیغ دیدن سکه رایگان دریافت کنی 🤑");
    EXPECT_EQ(scheduler.pending[9].delaySeconds, 4 * 3600);
    EXPECT_EQ(scheduler.pending[10].text, "مرحله ای که توش موندی رو با دیدن تبلیغ ردش کن 😍");
    EXPECT_EQ(scheduler.pending[11].title, "پایان محدودیت بازی زمانی 😍");
    EXPECT_EQ(scheduler.pending[11].text, "بیا تو بازی و کلی امتیاز بگیر 🏆");
    EXPECT_EQ(scheduler.pending[11].delaySeconds, 1800);
}

TEST_F(NotificationsTest, TheFourthCoinAdvertLocksAndSchedulesTheNoticeOfTheLocksEnd) {
    for (int i = 0; i < RestrictAdsManager::adMaxAmount; ++i) RestrictAdsManager::Instance().AddAdAmount();
    ASSERT_FALSE(RestrictAdsManager::Instance().CanWatchAd());
    // Nine and one: the adverts before the last allowed one schedule nothing.
    ASSERT_EQ(scheduler.pending.size(), 10u);
    EXPECT_EQ(scheduler.pending.back().text,
              "میتونی با تبلیغ دیدن سکه رایگان دریافت کنی 🤑");
    EXPECT_NEAR(scheduler.pending.back().delaySeconds, 4 * 3600, 1);
    // The next start cancels it with the ladder and the lock, resumed, asks for it again.
    Restart();
    ASSERT_EQ(scheduler.pending.size(), 10u);
    EXPECT_EQ(scheduler.pending.back().text,
              "میتونی با تبلیغ دیدن سکه رایگان دریافت کنی 🤑");
}

} // namespace
