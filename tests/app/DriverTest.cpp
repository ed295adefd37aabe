/*
 * Drives the text commands of the driver and checks both what they refuse and what they do. The
 * number tests run lines through the fixture and compare the frame count, clock and zone before
 * and after, so a refused line must leave no trace. The screenshot test builds a second driver
 * with a hook of its own, because the fixture's driver is given only the one for state.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/Driver.h"
#include "app/StateReport.h"
#include "engine/sdl/MediaAssets.h"
#include "engine/sdl/OffscreenRenderer.h"
#include "scene/IconCatalogue.h"
#include "app/DriverFixture.h"

namespace fs = std::filesystem;

namespace {

using DriverTest = DriverFixture;

} // namespace

TEST_F(DriverTest, NumbersOutOfBoundsAreOneClearErrorAndChangeNothing) {
    struct Case {
        std::string line;
        std::string says; // part of the error
    };
    // The values sit where a careless conversion would go wrong: 4294967296 is 2^32 and becomes 0
    // if cut to 32 bits, 36526 days is one past the limit, and -9000000h is 375000 days.
    const std::vector<Case> refused{
        {"frames 2147483647", "0 to 216000"},
        {"frames 4294967296", "0 to 216000"},
        {"frames 1e20", "0 to 216000"},
        {"frames -1", "0 to 216000"},
        {"frames 1.5", "whole number"},
        {"frames nan", "0 to 216000"},
        {"wait 1e9", "0 to 3600"},
        {"wait -0.5", "0 to 3600"},
        {"wait inf", "0 to 3600"},
        {"clock +1e15s", "at most 36525 days"},
        {"clock -1e300d", "at most 36525 days"},
        {"clock +36526d", "at most 36525 days"},
        {"clock -9000000h", "at most 36525 days"},
        {"clock zone +-5:-7", "+HH:MM or -HH:MM"},
        {"clock zone +5:7", "+HH:MM or -HH:MM"},
        {"clock zone +14:01", "within 14 hours"},
        {"clock zone -03:60", "+HH:MM or -HH:MM"},
        {"clock zone 03:30", "+HH:MM or -HH:MM"},
        {"clock zone +03:30x", "+HH:MM or -HH:MM"},
    };
    const long frame = t.engine.FrameCount();
    const std::string local = t.engine.GetClock().LocalNow().ToString();
    const int zone = t.engine.GetClock().ZoneOffsetMinutes();
    for (const auto& c : refused) {
        std::string error = Run(c.line);
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test.
        EXPECT_EQ(error.rfind("line ", 0), 0u) << c.line << ": " << error;
        EXPECT_NE(error.find(c.says), std::string::npos) << c.line << ": " << error;
    }
    EXPECT_EQ(t.engine.FrameCount(), frame);
    EXPECT_EQ(t.engine.GetClock().LocalNow().ToString(), local);
    EXPECT_EQ(t.engine.GetClock().ZoneOffsetMinutes(), zone);

    // Near the calendar's start a century back would leave it.
    EXPECT_EQ(Run("clock set \"0050-06-01 00:00:00\""), "");
    // 36525 days is within the size limit, so here the date itself causes the refusal.
    EXPECT_NE(Run("clock -36525d").find("would leave the calendar"), std::string::npos);
    EXPECT_EQ(t.engine.GetClock().LocalNow().ToString(), "0050-06-01 00:00:00");
}

TEST_F(DriverTest, NumbersWithinBoundsAreObeyed) {
    const long frame = t.engine.FrameCount();
    EXPECT_EQ(Run("frames 3"), "");
    EXPECT_EQ(Run("wait 0.5"), "");
    // Half a second is 30 frames at 60 a second, on top of the 3 asked for.
    EXPECT_EQ(t.engine.FrameCount(), frame + 3 + 30);
    EXPECT_EQ(Run("clock set \"2026-03-20 10:00:00\""), "");
    EXPECT_EQ(Run("clock +36525d"), "");
    // The century from 2026-03-20 has 24 leap days, as 2100 has none, so it is 36524 days long and
    // the clock lands on 2126-03-21.
    EXPECT_EQ(t.engine.GetClock().LocalNow().Year(), 2126);
    EXPECT_EQ(Run("clock -1.5h"), "");
    EXPECT_EQ(Run("clock zone -14:00"), "");
    EXPECT_EQ(t.engine.GetClock().ZoneOffsetMinutes(), -14 * 60);
    EXPECT_EQ(Run("clock zone +03:30"), "");
    EXPECT_EQ(t.engine.GetClock().ZoneOffsetMinutes(), 210);
}

TEST_F(DriverTest, ScreenshotWritesOnlyANewOrRegularFileInAnExistingFolder) {
    sdl::MediaAssets media(testing_support::AssetsDir(), &IconCatalogue::EmojiFor);
    sdl::OffscreenRenderer offscreen(media);
    std::ostringstream o, e;
    Driver::Hooks hooks;
    hooks.screenshot = [&](const std::string& path) {
        std::string error;
        // An empty string from the hook means success; other text becomes part of the driver's
        // error.
        return offscreen.RenderToPng(*t.engine.ActiveScene(), path, &error) ? std::string() : error;
    };
    Driver shots(t.engine, hooks, o, e);
    const fs::path dir = t.dir.Path() / "shots";
    fs::create_directories(dir / "a-folder");
    const fs::path fifo = dir / "pipe.png";
    // Opening a pipe for writing waits until something reads it, so a driver that opened this path
    // in the plain way would hang the test.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // Three bytes, so the size check below can tell a new picture from the old content.
    std::ofstream(dir / "old.png") << "old";
    fs::create_symlink(dir / "old.png", dir / "link.png");

    auto shoot = [&](const fs::path& path) {
        e.str("");
        bool ok = shots.Execute("screenshot " + path.string());
        EXPECT_EQ(ok, e.str().empty());
        return e.str();
    };
    EXPECT_EQ(shoot(dir / "new.png"), "");
    EXPECT_GT(fs::file_size(dir / "new.png"), 1000u);
    EXPECT_EQ(shoot(dir / "old.png"), ""); // an existing regular file is replaced
    EXPECT_GT(fs::file_size(dir / "old.png"), 1000u);

    // The last path uses the regular file new.png as if it were a folder.
    const std::vector<fs::path> refused{fifo, dir / "a-folder", dir / "link.png", dir / "missing" / "x.png",
                                        dir / "new.png" / "x.png"};
    for (const auto& path : refused) {
        std::string error = shoot(path);
        EXPECT_NE(error.find("line "), std::string::npos) << path;
        EXPECT_NE(error.find(path.string()), std::string::npos) << error;
    }
    EXPECT_TRUE(fs::is_fifo(fifo));
    EXPECT_TRUE(fs::is_symlink(dir / "link.png"));
    EXPECT_TRUE(fs::is_directory(dir / "a-folder"));
    EXPECT_FALSE(fs::exists(dir / "missing"));
    // No temporary file is left behind.
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"a-folder", "link.png", "new.png", "old.png", "pipe.png"}));
}
