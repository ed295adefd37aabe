/*
 * Tests how the program reads its arguments and works out its folders. The argument tests go
 * through Parse and look at the error text and the parsed fields. The folder tests compare the
 * paths worked out from an executable's place, building small trees in a temporary folder where
 * one is needed.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/AppPaths.h"
#include "app/CommandLine.h"
#include "support/TestEngine.h"

namespace fs = std::filesystem;

namespace {

CommandLine Parse(std::vector<std::string> args) {
    // Argument 0 is the program name by convention, so the options under test start at index 1.
    args.insert(args.begin(), "pendori");
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    return CommandLine::Parse(static_cast<int>(argv.size()), argv.data());
}

} // namespace

TEST(CommandLineTest, SeedsAreWholeNumbersWithinRange) {
    struct Case {
        std::string value;
        bool ok;
        uint64_t seed;
    };
    // 18446744073709551615 is 2^64 - 1, the top of uint64_t; one more must be refused, not wrapped
    // to 0. The sign and leading space cases matter because strtoull would accept them.
    const std::vector<Case> cases{
        {"0", true, 0},
        {"42", true, 42},
        {"18446744073709551615", true, 18446744073709551615ull},
        {"18446744073709551616", false, 0},
        {"-1", false, 0},
        {"+5", false, 0},
        {" 5", false, 0},
        {"5x", false, 0},
        {"", false, 0},
        {"1e3", false, 0},
    };
    for (const auto& c : cases) {
        CommandLine cl = Parse({"--headless", "--seed", c.value});
        EXPECT_EQ(cl.error.empty(), c.ok) << c.value << ": " << cl.error;
        if (c.ok) {
            EXPECT_EQ(cl.seed, c.seed) << c.value;
        } else {
            EXPECT_NE(cl.error.find("--seed"), std::string::npos) << cl.error;
        }
    }
}

TEST(CommandLineTest, HelpVersionAndBadOptions) {
    EXPECT_TRUE(Parse({"-h"}).help);
    EXPECT_TRUE(Parse({"--help"}).help);
    EXPECT_TRUE(Parse({"--version"}).version);
    EXPECT_NE(Parse({"--frobnicate"}).error.find("unknown option --frobnicate"), std::string::npos);
    EXPECT_NE(Parse({"--headless", "--data-dir"}).error.find("needs a value"), std::string::npos);
    EXPECT_FALSE(Parse({"--headless", "--data-dir", ""}).error.empty());
    EXPECT_FALSE(Parse({"--headless", "--script", ""}).error.empty());
    EXPECT_FALSE(Parse({"--script", "x"}).error.empty()); // a script needs --headless

    const std::string usage = CommandLine::Usage("/opt/pendori/share/doc/pendori");
    for (const char* listed : {"-h, --help", "--version", "--headless", "--script", "--data-dir", "--seed", "--now",
                               "--offline", "--set", "man pendori", "/opt/pendori/share/doc/pendori"}) {
        EXPECT_NE(usage.find(listed), std::string::npos) << listed;
    }
}

TEST(AppPathsTest, AnInstalledProgramReadsItsPrefixAndABuildTreeItsStagedAssets) {
    testing_support::TempDir dir;
    const char* saved = std::getenv("PENDORI_ASSETS");
    // Copied before the first unsetenv, since the pointer from getenv may not survive a change to
    // the environment.
    std::string keep = saved ? saved : "";
    ::unsetenv("PENDORI_ASSETS");

    // This tree is never created on disk, so the installed paths come from the executable's path
    // alone.
    AppPaths installed = AppPaths::ForExecutable(dir.Path() / "usr" / "bin" / "pendori");
    EXPECT_FALSE(installed.buildTree);
    EXPECT_EQ(installed.assets, dir.Path() / "usr" / "share" / "pendori");
    EXPECT_EQ(installed.docs, dir.Path() / "usr" / "share" / "doc" / "pendori");

    fs::create_directories(dir.Path() / "build" / "assets");
    fs::create_directories(dir.Path() / "build" / "src");
    std::ofstream(dir.Path() / "build" / "CMakeCache.txt") << "";
    AppPaths built = AppPaths::ForExecutable(dir.Path() / "build" / "src" / "pendori");
    EXPECT_TRUE(built.buildTree);
    EXPECT_EQ(built.assets, dir.Path() / "build" / "assets");
    EXPECT_NE(built.DocsPlace().find("source tree"), std::string::npos);

    ::setenv("PENDORI_ASSETS", "/somewhere/else", 1);
    // The variable outranks the executable's place: the same path gave usr/share/pendori above.
    EXPECT_EQ(AppPaths::ForExecutable(dir.Path() / "usr" / "bin" / "pendori").assets, "/somewhere/else");
    if (saved) {
        ::setenv("PENDORI_ASSETS", keep.c_str(), 1);
    } else {
        ::unsetenv("PENDORI_ASSETS");
    }
}

TEST(AppPathsTest, IncompleteAssetsAreNamed) {
    EXPECT_EQ(AppPaths::Problem(testing_support::AssetsDir()), "");
    testing_support::TempDir dir;
    // Each check supplies what the one before lacked: first the folder, then settings.json, and
    // then the first Words season is still absent.
    EXPECT_NE(AppPaths::Problem(dir.Path() / "nothing").find("not a folder"), std::string::npos);
    EXPECT_NE(AppPaths::Problem(dir.Path()).find("settings.json"), std::string::npos);
    std::ofstream(dir.Path() / "settings.json") << "{}";
    EXPECT_NE(AppPaths::Problem(dir.Path()).find("Levels/Words/Season1.json"), std::string::npos);
}
