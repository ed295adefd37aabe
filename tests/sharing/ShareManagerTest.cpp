/*
 * Checks what the game hands to the share sheet for a challenge card, a screenshot and an
 * invitation: the target app, the files or pictures, the subject and the text. A test starts a
 * share, lets a frame pass and then reads the recorded request. An empty target means the chooser,
 * used when the wanted app is not installed or none was asked for. The fake capture writes no
 * file, so paths are compared as text only.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "platform/RecordingShareSheet.h"
#include "platform/ScreenCapture.h"
#include "sharing/ShareManager.h"
#include "support/GameSceneFixture.h"

namespace sharing_test {
namespace {

using App = ShareManager::SharingApplication;

// Captures that write nothing, so the shares' choices are seen alone.
struct NoCapture : platform::ScreenCapture {
    // Counts the screen captures alone; drawing an object leaves it unchanged.
    int screens = 0;
    std::string CaptureScreen(const std::string&) override {
        ++screens;
        return "";
    }
    std::string RenderObject(engine::GameObject&, const std::string&) override { return ""; }
};

struct ShareManagerTest : testing_support::GameSceneFixture {
    platform::RecordingShareSheet sheet;
    NoCapture capture;

    void SetUp() override {
        // The screenshot's path is derived from this variable, which lets a test expect the file
        // below its own directory.
        setenv("XDG_CACHE_HOME", (t.dir.Path() / "cache").c_str(), 1);
        t.engine.GetServices().Provide<platform::ShareSheet>(&sheet);
        t.engine.GetServices().Provide<platform::ScreenCapture>(&capture);
        GameSceneFixture::SetUp();
    }
    ShareManager& Share() { return ShareManager::Instance(); }
    // Starts the share of a finished card with a fixed path, so no render comes before it. The
    // frame lets the routine reach the sheet before the caller looks at the shares.
    void Challenge(App app) {
        Share().StartRoutine(Share().SharePendoriChallenge(app, "/cache/PendoriChallenge.png"));
        t.Frames(1);
    }
};

TEST_F(ShareManagerTest, ACardGoesToTheInstalledAppOrElseTheChooser) {
    struct Case {
        App app;
        std::vector<std::string> installed;
        std::string target; // empty: the chooser
    };
    // Telegram has two packages in order of preference: with both installed the messenger is
    // taken, and the plus one serves when it is alone. Another app being present does not help, so
    // Whatsapp with only Telegram installed goes to the chooser. OtherApps goes there whatever is
    // installed.
    const Case cases[] = {
        {App::Instagram, {"com.instagram.android"}, "com.instagram.android"},
        {App::Instagram, {}, ""},
        {App::Telegram, {"org.telegram.messenger", "org.telegram.plus"}, "org.telegram.messenger"},
        {App::Telegram, {"org.telegram.plus"}, "org.telegram.plus"},
        {App::Telegram, {}, ""},
        {App::Whatsapp, {"com.whatsapp"}, "com.whatsapp"},
        {App::Whatsapp, {"org.telegram.messenger"}, ""},
        {App::OtherApps, {"com.instagram.android", "com.whatsapp"}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.app));
        // A new sheet for each case, so neither the installed apps nor the recorded shares of one
        // case reach the next, and exactly one share can be expected.
        platform::RecordingShareSheet fresh;
        for (const std::string& p : c.installed) fresh.Install(p);
        t.engine.GetServices().Provide<platform::ShareSheet>(&fresh);
        Challenge(c.app);
        ASSERT_EQ(fresh.Shares().size(), 1u);
        const platform::ShareRequest& r = fresh.Shares()[0];
        EXPECT_EQ(r.target, c.target);
        EXPECT_EQ(r.files, std::vector<std::string>{"/cache/PendoriChallenge.png"});
        EXPECT_EQ(r.subject, "بازی پندوری");
        EXPECT_EQ(r.text, Share().PendoriChallenge);
    }
}

TEST_F(ShareManagerTest, AScreenshotGoesToAnyAppWithTheAskFriendsTextAndToInstagramAlone) {
    sheet.Install("com.instagram.android");
    // The banner is a scene object that is shown only for the capture, so its state is checked
    // before and after the frame in which the capture is made.
    engine::GameObject* banner = Share().gameNameObject;
    ASSERT_NE(banner, nullptr);
    Share().ShareScreenshot();
    EXPECT_TRUE(banner->ActiveSelf()) << "the name banner is on the captured frame";
    EXPECT_TRUE(sheet.Shares().empty()) << "the capture waits for the end of the frame";
    t.Frames(1);
    EXPECT_FALSE(banner->ActiveSelf());
    // Unlike the share above, this one leaves the banner hidden from the start.
    Share().ShareScreenshotInstagram();
    EXPECT_FALSE(banner->ActiveSelf());
    t.Frames(1);
    // Each share takes a capture of its own, although both name the same file.
    EXPECT_EQ(capture.screens, 2);
    ASSERT_EQ(sheet.Shares().size(), 2u);
    std::string file = (t.dir.Path() / "cache" / "pendori" / "Screenshot.png").string();
    const auto& any = sheet.Shares()[0];
    // Instagram is installed, yet the chooser is used, because this share asks for no particular
    // app.
    EXPECT_EQ(any.target, "");
    EXPECT_EQ(any.files, std::vector<std::string>{file});
    EXPECT_EQ(any.subject, "بازی پندوری");
    EXPECT_EQ(any.text, Share().AskFriendsText);
    // An empty text adds neither subject nor text.
    const auto& instagram = sheet.Shares()[1];
    EXPECT_EQ(instagram.target, "com.instagram.android");
    EXPECT_EQ(instagram.files, std::vector<std::string>{file});
    EXPECT_EQ(instagram.subject, "");
    EXPECT_EQ(instagram.text, "");
    const auto& lines = t.engine.GetLog().Lines();
    // The whole log is searched, so the line may stand anywhere in it. It ties the result to the
    // app that was chosen.
    EXPECT_NE(std::find(lines.begin(), lines.end(), "Share result: Shared, selected app: com.instagram.android"),
              lines.end());
}

TEST_F(ShareManagerTest, TheInvitationIsAPictureFromMemoryWithTheInviteTextThroughTheChooser) {
    sheet.Install("com.instagram.android");
    Share().InviteFriends();
    t.Frames(1);
    ASSERT_EQ(sheet.Shares().size(), 1u);
    const auto& r = sheet.Shares()[0];
    // As with the general screenshot, an installed Instagram does not become the target.
    EXPECT_EQ(r.target, "");
    ASSERT_EQ(r.pictures.size(), 1u);
    // The picture travels in pictures with a mere file name, not in files with a path.
    EXPECT_EQ(r.pictures[0].fileName, "InviteImage.png");
    EXPECT_EQ(r.subject, "بازی پندوری");
    EXPECT_EQ(r.text, Share().InviteText);
}

} // namespace
} // namespace sharing_test
