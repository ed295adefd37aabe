/*
 * Tests how a window's position and size are saved, read back and fitted to the screens present.
 * Save and Load work on a file in a temporary folder, DefaultFile on changed environment
 * variables, and FitScreens on a table of rectangles. Load returns an empty result and FitScreens
 * false when there is nothing usable.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "engine/sdl/WindowPlacement.h"
#include "support/TestEngine.h"

using sdl::WindowPlacement;

TEST(WindowPlacementTest, ARememberedWindowComesBackAndADamagedFileIsIgnored) {
    testing_support::TempDir dir;
    // The test does not create the folders in between, so Save has to.
    auto file = dir.Path() / "config" / "pendori" / "window.json";
    WindowPlacement p;
    p.x = 120;
    p.y = -40;
    p.width = 600;
    p.height = 1000;
    p.fullscreen = true;
    ASSERT_TRUE(p.Save(file));
    auto back = WindowPlacement::Load(file);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->x, 120);
    EXPECT_EQ(back->y, -40);
    EXPECT_EQ(back->width, 600);
    EXPECT_EQ(back->height, 1000);
    EXPECT_TRUE(back->fullscreen);

    // Broken or cut-off JSON, an array in place of an object, a missing height, a width given as
    // text, a zero width, and numbers too large for a 32-bit int.
    const std::vector<std::string> damaged{
        "",
        "{",
        "[1, 2]",
        R"({"x": 1, "y": 2, "width": 600})",
        R"({"x": 1, "y": 2, "width": "600", "height": 900})",
        R"({"x": 1, "y": 2, "width": 0, "height": 900})",
        R"({"x": 1, "y": 2, "width": 1e30, "height": 900})",
        R"({"x": 99999999999, "y": 2, "width": 600, "height": 900})",
    };
    for (const auto& bytes : damaged) {
        // The temporary stream closes at the end of the statement, so the bytes are on file before
        // Load reads them.
        std::ofstream(file, std::ios::trunc) << bytes;
        EXPECT_FALSE(WindowPlacement::Load(file)) << bytes;
    }
    EXPECT_FALSE(WindowPlacement::Load(dir.Path() / "missing.json"));
}

TEST(WindowPlacementTest, TheDefaultFileIsInTheUsersConfigurationFolder) {
    const char* saved = std::getenv("XDG_CONFIG_HOME");
    std::string keep = saved ? saved : "";
    ::setenv("XDG_CONFIG_HOME", "/tmp/conf", 1);
    EXPECT_EQ(WindowPlacement::DefaultFile(), std::filesystem::path("/tmp/conf/pendori/window.json"));
    ::unsetenv("XDG_CONFIG_HOME");
    // Without XDG_CONFIG_HOME the path falls back to .config under HOME, which can only be checked
    // when HOME is set.
    if (const char* home = std::getenv("HOME"); home && *home) {
        EXPECT_EQ(WindowPlacement::DefaultFile(), std::filesystem::path(home) / ".config/pendori/window.json");
    }
    if (saved) ::setenv("XDG_CONFIG_HOME", keep.c_str(), 1);
}

TEST(WindowPlacementTest, APlaceNoScreenShowsAnyMoreIsNotUsed) {
    // The second screen begins where the first ends, at x = 1920, and is 50 less high.
    const std::vector<WindowPlacement::Rect> screens{{0, 0, 1920, 1050}, {1920, 0, 1280, 1000}};
    struct Case {
        const char* what;
        int x, y, w, h;
        bool fits;
        int fx, fy, fw, fh; // after fitting
    };
    // The window half off the edge has 320 of its 540 columns on the second screen, yet moves back
    // into the first: 1920 - 540 = 1380. The one that is too tall is cut from 1400 to 1050.
    const std::vector<Case> cases{
        {"on the first screen", 100, 50, 540, 960, true, 100, 50, 540, 960},
        {"on the second screen", 2000, 10, 540, 960, true, 2000, 10, 540, 960},
        {"where a screen was unplugged", 4000, 10, 540, 960, false, 0, 0, 0, 0},
        {"above every screen", 100, -2000, 540, 960, false, 0, 0, 0, 0},
        {"half off the right edge", 1700, 50, 540, 960, true, 1380, 50, 540, 960},
        {"taller than its screen", 100, 0, 540, 1400, true, 100, 0, 540, 1050},
        {"below the smallest window", 100, 50, 100, 100, false, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        WindowPlacement p;
        p.x = c.x;
        p.y = c.y;
        p.width = c.w;
        p.height = c.h;
        // 270 by 480 is the smallest size accepted, so 100 by 100 is refused although it lies on a
        // screen.
        EXPECT_EQ(p.FitScreens(screens, 270, 480), c.fits) << c.what;
        if (!c.fits) continue;
        EXPECT_EQ(p.x, c.fx) << c.what;
        EXPECT_EQ(p.y, c.fy) << c.what;
        EXPECT_EQ(p.width, c.fw) << c.what;
        EXPECT_EQ(p.height, c.fh) << c.what;
    }
}
