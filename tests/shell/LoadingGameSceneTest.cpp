#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Image.h"
#include "engine/Text.h"
#include "scene/LoadingScene.h"
#include "shell/LoadingGameScene.h"
#include "support/TestEngine.h"

namespace {

// Both scenes are registered before the loading scene is loaded, because the loader prepares the
// scene called Game by its name.
struct LoadingFixture : ::testing::Test {
    testing_support::TestEngine t;
    void SetUp() override {
        LoadingScene::Register(t.engine);
        t.engine.RegisterScene("Game", [](engine::Scene& s) { s.Root().AddChild("Game"); });
        t.engine.LoadScene(LoadingScene::Name);
    }
    // The component is looked up afresh in the active scene on each call and dereferenced without
    // a check. After the switch the active scene no longer holds one, so a call then would be
    // invalid.
    LoadingGameScene& Loader() { return *t.engine.ActiveScene()->FindFirst<LoadingGameScene>(); }
};

} // namespace

TEST_F(LoadingFixture, ProgressShowsAsBarAndPersianPercent) {
    // The fill is the progress divided by 0.9 and capped at 1: 0.45 / 0.9 gives 0.5 and "۵۰٪",
    // while 0.9 and 1 both give a full bar.
    struct Case {
        float progress;
        float fill;
        const char* text;
    };
    for (const Case& c : {Case{0, 0, "۰٪"}, Case{0.45f, 0.5f, "۵۰٪"}, Case{0.9f, 1, "۱۰۰٪"}, Case{1, 1, "۱۰۰٪"}}) {
        Loader().ShowProgress(c.progress);
        EXPECT_FLOAT_EQ(Loader().LoadingBarValue->fillAmount, c.fill) << c.progress;
        EXPECT_EQ(Loader().txt->text, c.text) << c.progress;
    }
}

TEST_F(LoadingFixture, WaitsAtLeastOneAndAHalfSecondsThenSwitchesToTheGame) {
    // This stops just short of the 1.5 second minimum; the further second below is ample for the
    // switch.
    t.Seconds(1.45);
    EXPECT_EQ(t.engine.ActiveScene()->Name(), "Loading");
    t.Seconds(1.0);
    EXPECT_EQ(t.engine.ActiveScene()->Name(), "Game");
    EXPECT_NE(t.engine.ActiveScene()->Find("Game"), nullptr);
}

TEST_F(LoadingFixture, OnceTheWaitIsOverTheBarIsFullAndTheGameFollowsOnTheNextFrame) {
    std::vector<std::string> texts;
    double firstChange = -1;
    int frame = 0;
    // The limit of 600 frames, ten seconds, ends the loop if the switch never comes, and the
    // checks after it then fail instead of the test hanging.
    while (t.engine.ActiveScene()->Name() == LoadingScene::Name && frame < 600) {
        const LoadingGameScene& loader = Loader();
        // A text is recorded only when it differs from the last one, so the vector holds the
        // sequence of changes rather than one text per frame.
        if (texts.empty() || texts.back() != loader.txt->text) {
            texts.push_back(loader.txt->text);
            if (texts.size() == 2) firstChange = frame / 60.0;
        }
        if (texts.size() == 1) {
            EXPECT_FLOAT_EQ(loader.LoadingBarValue->fillAmount, 0) << frame;
        }
        t.Frames(1);
        ++frame;
    }
    // The game scene was built during the wait: once the wait is over the bar is full, and the next frame
    // switches the game in, with no made-up steps in between.
    EXPECT_EQ(texts, (std::vector<std::string>{"۰٪", "۱۰۰٪"}));
    EXPECT_GE(firstChange, LoadingGameScene::MinimumSeconds);
    EXPECT_LE(firstChange, LoadingGameScene::MinimumSeconds + 1.0 / 60 + 1e-9);
    // The loop runs one more frame after it has seen the full bar. A change seen at frame 91 must
    // end it with a count of 92.
    EXPECT_EQ(frame, static_cast<int>(firstChange * 60) + 1);
    EXPECT_EQ(t.engine.ActiveScene()->Name(), "Game");
}

TEST_F(LoadingFixture, TheGameSceneIsBuiltDuringTheWaitAndWokenOnlyAtTheSwitch) {
    // Two frames are far less than the minimum wait, so the prepared scene must exist while the
    // loading scene is still active.
    t.Frames(2);
    engine::Scene* prepared = t.engine.PreparedScene();
    ASSERT_NE(prepared, nullptr);
    EXPECT_EQ(prepared->Name(), "Game");
    EXPECT_NE(prepared->Find("Game"), nullptr);
    EXPECT_EQ(t.engine.ActiveScene()->Name(), LoadingScene::Name);
    t.Seconds(1.6);
    EXPECT_EQ(t.engine.ActiveScene(), prepared); // the very scene built during the wait
    EXPECT_EQ(t.engine.PreparedScene(), nullptr);
}
