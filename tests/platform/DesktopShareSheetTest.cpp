/*
 * Tests sharing a picture and a text from a desktop, with every folder placed inside a temporary
 * directory. A share aimed at an app that has a desktop entry starts that program with the file,
 * while other shares copy the picture into a folder and open that folder through the URL opener.
 * Either way the text goes to the clipboard and the outcome to the request's callback. The fixture
 * supplies the folders, time stamp, clipboard and opener, so each effect can be read back.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "engine/Services.h"
#include "platform/DesktopShareSheet.h"
#include "platform/RecordingUrlOpener.h"
#include "support/TestEngine.h"

namespace {

namespace fs = std::filesystem;

// Creates the parent folders, so a test can name a deep path directly. The stream is a temporary
// that closes at the end of its statement, so the text is in the file when Write returns.
void Write(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    std::ofstream(path) << text;
}

// A file that cannot be opened gives an empty string, so a missing copy shows up as a failed
// comparison and not as an exception.
std::string Read(const fs::path& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

struct DesktopShareSheetTest : ::testing::Test {
    testing_support::TempDir dir;
    platform::RecordingUrlOpener opener;
    engine::Services services;
    std::string clipboard;
    std::string savedFolder;
    std::vector<std::pair<platform::ShareResult, std::string>> results;

    fs::path Data() { return dir.Path() / "data"; }
    fs::path Pictures() { return dir.Path() / "Pictures"; }

    // The sheet keeps a pointer to services and callbacks that capture the fixture, so it must not
    // outlive the test. The opener is registered here, before any share can ask for it.
    platform::DesktopShareSheet Sheet() {
        services.Provide<platform::UrlOpener>(&opener);
        platform::DesktopShareSheet::Options o;
        o.dataDirs = {Data(), dir.Path() / "system"};
        o.picturesDir = Pictures();
        o.cacheDir = dir.Path() / "cache";
        // A fixed stamp makes file names predictable, and it makes two shares in one test collide
        // on the same name.
        o.stamp = [] { return std::string("20260320-100000"); };
        o.setClipboard = [this](const std::string& text) { clipboard = text; };
        o.saved = [this](const std::string& folder) { savedFolder = folder; };
        o.services = &services;
        return platform::DesktopShareSheet(std::move(o));
    }
    platform::ShareRequest Request(const std::string& file, const std::string& target) {
        platform::ShareRequest r;
        r.AddFile(file).SetSubject("بازی پندوری").SetText("کمکم کن").AddTarget(target);
        r.SetCallback([this](platform::ShareResult result, const std::string& app) {
            results.push_back({result, app});
        });
        return r;
    }
    fs::path Picture() {
        fs::path p = dir.Path() / "cache" / "Screenshot.png";
        Write(p, "png bytes");
        return p;
    }
    // A stand-in for Telegram Desktop on PATH that writes the arguments it was started with.
    fs::path FakeTelegram(const std::string& program, const std::string& entry) {
        fs::path bin = dir.Path() / "bin";
        fs::path args = dir.Path() / (program + ".args");
        // Each argument goes on a line of its own, so a path that had been split into several
        // arguments would show as extra lines.
        Write(bin / program, "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > '" + args.string() + "'\n");
        chmod((bin / program).c_str(), 0755);
        Write(Data() / "applications" / entry,
              "[Desktop Entry]\nName=Telegram Desktop\nExec=" + program + " -- %u\nType=Application\n");
        // The desktop entry names the program without a folder, so it is looked up on PATH.
        // Putting the test's folder in front makes the script win over a program of that name
        // installed on the machine.
        std::string path = bin.string() + ":" + (std::getenv("PATH") ? std::getenv("PATH") : "");
        setenv("PATH", path.c_str(), 1);
        return args;
    }
    // The program runs in another process, so its output is polled for up to 200 * 10 ms, about
    // two seconds. The shell creates the file before the loop prints into it, hence the extra 20
    // ms before reading. If the file does not appear, the result is empty.
    static std::string WaitFor(const fs::path& path) {
        for (int i = 0; i < 200 && !fs::exists(path); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        return Read(path);
    }
};

TEST_F(DesktopShareSheetTest, AnAppIsInstalledWhenOneOfItsDesktopEntriesIsFound) {
    auto sheet = Sheet();
    EXPECT_FALSE(sheet.IsInstalled("org.telegram.messenger"));
    // The entry goes into the second data directory, so the search has to go beyond the first. The
    // same sheet answered false a moment ago, so that answer must not be remembered.
    Write(dir.Path() / "system" / "applications" / "org.telegram.desktop.desktop", "[Desktop Entry]\n");
    EXPECT_TRUE(sheet.IsInstalled("org.telegram.messenger"));
    EXPECT_FALSE(sheet.IsInstalled("org.telegram.plus"));
    EXPECT_FALSE(sheet.IsInstalled("com.instagram.android")) << "no desktop app stands for Instagram";
    EXPECT_FALSE(sheet.IsInstalled(""));
}

TEST_F(DesktopShareSheetTest, ADirectTelegramShareStartsTelegramDesktopWithTheFile) {
    fs::path args = FakeTelegram("telegram-desktop", "telegramdesktop.desktop");
    auto sheet = Sheet();
    fs::path picture = Picture();
    ASSERT_TRUE(sheet.IsInstalled("org.telegram.messenger"));
    sheet.Start(Request(picture.string(), "org.telegram.messenger"));
    // Two lines mean exactly two arguments: the switch and the path. The "-- %u" of the entry's
    // Exec line is not passed on.
    EXPECT_EQ(WaitFor(args), "-sendpath\n" + picture.string() + "\n");
    EXPECT_EQ(clipboard, "کمکم کن") << "the text waits on the clipboard";
    EXPECT_FALSE(fs::exists(Pictures() / "Pendori")) << "a direct share saves nothing";
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0].first, platform::ShareResult::Shared);
    EXPECT_EQ(results[0].second, "org.telegram.messenger");
}

TEST_F(DesktopShareSheetTest, AFileNameWithShellCharactersReachesTelegramAsOneArgument) {
    fs::path args = FakeTelegram("kotatogram-desktop", "kotatogramdesktop.desktop");
    auto sheet = Sheet();
    // In a shell the space would split this name, the semicolon would start a second command that
    // creates "pwned", and $(id) would be replaced by a command's output.
    fs::path odd = dir.Path() / "cache" / "a b; touch pwned $(id).png";
    Write(odd, "png");
    sheet.Start(Request(odd.string(), "org.telegram.plus"));
    EXPECT_EQ(WaitFor(args), "-sendpath\n" + odd.string() + "\n");
    EXPECT_FALSE(fs::exists(fs::current_path() / "pwned"));
}

TEST_F(DesktopShareSheetTest, TheChooserCopiesThePictureUnderADatedNameAndOpensTheFolder) {
    auto sheet = Sheet();
    fs::path picture = Picture();
    sheet.Start(Request(picture.string(), ""));
    sheet.Start(Request(picture.string(), "com.whatsapp")); // no desktop app: the same way
    fs::path folder = Pictures() / "Pendori";
    EXPECT_EQ(Read(folder / "Pendori-20260320-100000.png"), "png bytes");
    // Both shares carry the stamp 20260320-100000, so the second copy gets "-2" before the
    // extension and does not overwrite the first.
    EXPECT_EQ(Read(folder / "Pendori-20260320-100000-2.png"), "png bytes") << "a second share keeps the first";
    EXPECT_EQ(opener.Opened(), (std::vector<std::string>{"file://" + folder.string(), "file://" + folder.string()}));
    EXPECT_EQ(savedFolder, folder.string());
    EXPECT_EQ(clipboard, "کمکم کن");
    ASSERT_EQ(results.size(), 2u);
    EXPECT_EQ(results[1].first, platform::ShareResult::Shared);
    // The app is reported as empty although the second request named a target, because no app
    // received the picture directly.
    EXPECT_EQ(results[1].second, "");
}

TEST_F(DesktopShareSheetTest, AnInMemoryPictureIsSavedUnderItsOwnContent) {
    auto sheet = Sheet();
    platform::ShareRequest r;
    r.AddPicture("InviteImage.png", {'P', 'N', 'G'});
    // This request has neither a text, a target nor a callback; Start must manage without them.
    sheet.Start(std::move(r));
    EXPECT_EQ(Read(Pictures() / "Pendori" / "Pendori-20260320-100000.png"), "PNG");
    EXPECT_EQ(clipboard, "") << "no text, nothing on the clipboard";
}

TEST_F(DesktopShareSheetTest, AMissingPictureIsReportedAsNotShared) {
    auto sheet = Sheet();
    sheet.Start(Request((dir.Path() / "nothing.png").string(), ""));
    // A failure still calls back exactly once, so the game is not left waiting for an answer.
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0].first, platform::ShareResult::NotShared);
    EXPECT_TRUE(opener.Opened().empty());
}

} // namespace
