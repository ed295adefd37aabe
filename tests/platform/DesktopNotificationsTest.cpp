/*
 * Tests a list of scheduled notifications that is kept in a file in the data directory and used by
 * both the running game and a separate timer process. Send and CancelAll change the list without
 * touching the file; Flush, a later Update or the destructor then writes it. Read and DeliverDue
 * are static and work from the directory alone, so the tests flush before they look at the file.
 * Moving the engine's clock is what makes an entry due.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/DesktopNotifications.h"
#include "support/TestEngine.h"

namespace {

using platform::DesktopNotifications;

// The service comes last because its constructor needs the engine and its callback uses shown and
// canShow. Members are destroyed in reverse order, so the service can still write its list while
// the engine and its directory exist.
struct DesktopNotificationsTest : ::testing::Test {
    testing_support::TestEngine t; // local time 2026-03-20 10:00:00
    std::vector<std::string> shown;
    bool canShow = true;
    // Returning false tells the service that the notification could not be shown, which keeps it
    // in the list; true lets it go.
    DesktopNotifications service{t.engine, [this](const DesktopNotifications::Pending& p) {
                                     if (!canShow) return false;
                                     shown.push_back(p.title);
                                     return true;
                                 }};

    void SetUp() override {
        t.engine.GetLog().SetSink(nullptr);
        t.engine.RegisterScene("Empty", [](engine::Scene&) {});
        t.engine.LoadScene("Empty");
    }
    void Send(const std::string& title, double seconds) {
        service.Send({title, "متن " + title, seconds, "icon_0", "icon_1", ""});
    }
    // Flushes first, because Read sees only the file and would otherwise return the list as it was
    // before the latest Send or CancelAll.
    std::vector<std::string> PendingTitles() {
        service.Flush();
        std::vector<std::string> titles;
        for (const auto& p : DesktopNotifications::Read(t.dir.Path())) titles.push_back(p.title);
        return titles;
    }
    static engine::DateTime At(const char* text) { return *engine::DateTime::Parse(text); }
};

TEST_F(DesktopNotificationsTest, PendingOnesAreKeptOnDiskWithTheirLocalDueTime) {
    Send("six hours", 6 * 3600);
    Send("a day", 24 * 3600);
    // Nothing is written until the frame's changes are, all in one replacement.
    EXPECT_FALSE(std::filesystem::exists(t.dir.Path() / DesktopNotifications::FileName));
    service.Flush();
    auto pending = DesktopNotifications::Read(t.dir.Path());
    ASSERT_EQ(pending.size(), 2u);
    // 10:00:00 plus 6 * 3600 seconds is 16:00:00 the same day; 24 * 3600 seconds lands on the same
    // time the next day.
    EXPECT_EQ(pending[0].due.ToString(), "2026-03-20 16:00:00");
    EXPECT_EQ(pending[1].due.ToString(), "2026-03-21 10:00:00");
    EXPECT_EQ(pending[1].text, "متن a day");
    EXPECT_EQ(pending[1].smallIcon, "icon_0");
    EXPECT_EQ(pending[1].largeIcon, "icon_1");
    service.CancelAll();
    EXPECT_TRUE(PendingTitles().empty());
}

TEST_F(DesktopNotificationsTest, DueOnesAreShownOnceByWhicheverProcessLooksFirst) {
    Send("six hours", 6 * 3600);
    Send("a day", 24 * 3600);
    service.Flush();
    // The timer's process, while the game is closed: only what is due goes.
    auto record = [this](const DesktopNotifications::Pending& p) {
        shown.push_back("timer: " + p.title);
        return true;
    };
    // One second early delivers nothing, and the due second itself counts as due. The third call
    // returns 0 because the second one took the entry out of the file.
    EXPECT_EQ(DesktopNotifications::DeliverDue(t.dir.Path(), At("2026-03-20 15:59:59"), record), 0);
    EXPECT_EQ(DesktopNotifications::DeliverDue(t.dir.Path(), At("2026-03-20 16:00:00"), record), 1);
    EXPECT_EQ(DesktopNotifications::DeliverDue(t.dir.Path(), At("2026-03-20 17:00:00"), record), 0);
    EXPECT_EQ(PendingTitles(), std::vector<std::string>{"a day"});
    // The running game, once its clock passes the day.
    t.engine.GetClock().MoveWallClock(25 * 3600);
    // The clock now stands at 11:00 on the next day, past both due times. The service itself was
    // sent "six hours" too, so showing only "a day" proves that it respects what the other process
    // removed from the file.
    service.Update();
    EXPECT_EQ(shown, (std::vector<std::string>{"timer: six hours", "a day"}));
    EXPECT_TRUE(PendingTitles().empty());
}

TEST_F(DesktopNotificationsTest, OneThatCannotBeShownStaysForLater) {
    Send("six hours", 6 * 3600);
    canShow = false;
    t.engine.GetClock().MoveWallClock(7 * 3600);
    service.Update();
    EXPECT_EQ(PendingTitles(), std::vector<std::string>{"six hours"});
    canShow = true;
    t.Seconds(61);
    service.Update();
    EXPECT_EQ(shown, std::vector<std::string>{"six hours"});
    EXPECT_TRUE(PendingTitles().empty());
}

TEST_F(DesktopNotificationsTest, ADamagedFileIsKeptAsideAndANewListStarts) {
    // This is valid JSON, but a title must be a string, so the content as a whole counts as
    // damaged.
    std::ofstream(t.dir.Path() / DesktopNotifications::FileName) << "{\"pending\": [{\"title\": 3}]}";
    EXPECT_TRUE(PendingTitles().empty());
    EXPECT_TRUE(std::filesystem::exists(t.dir.Path() / "notifications.json.corrupt-1"));
    Send("a day", 24 * 3600);
    EXPECT_EQ(PendingTitles(), std::vector<std::string>{"a day"});
}

// What a frame cancels and schedules reaches the file in one replacement, and what is left unwritten when the
// game closes is written then.
TEST_F(DesktopNotificationsTest, AFramesChangesAreWrittenOnceAndNoneIsLostAtClose) {
    const auto file = t.dir.Path() / DesktopNotifications::FileName;
    Send("old", 3600);
    service.Flush();
    auto written = std::filesystem::last_write_time(file);
    service.CancelAll();
    for (int i = 0; i < 10; ++i) Send("new " + std::to_string(i), 3600 * (i + 1));
    // An unchanged write time shows that neither CancelAll nor the ten Sends touched the file; the
    // one entry still read below is "old".
    EXPECT_EQ(std::filesystem::last_write_time(file), written);
    EXPECT_EQ(DesktopNotifications::Read(t.dir.Path()).size(), 1u);
    service.Update();
    EXPECT_EQ(DesktopNotifications::Read(t.dir.Path()).size(), 1u); // not yet: a second after the first change
    t.Seconds(1.5);
    service.Update();
    auto pending = DesktopNotifications::Read(t.dir.Path());
    ASSERT_EQ(pending.size(), 10u);
    EXPECT_EQ(pending.front().title, "new 0");
    {
        // The second service adds to the ten entries already in the file, giving 11. It needs no
        // show callback, since its entry is due only in 60 seconds and the scope ends at once,
        // which makes the destructor write.
        DesktopNotifications closing(t.engine, nullptr);
        closing.Send({"last", "text", 60, "", "", ""});
    }
    EXPECT_EQ(DesktopNotifications::Read(t.dir.Path()).size(), 11u);
}

} // namespace
