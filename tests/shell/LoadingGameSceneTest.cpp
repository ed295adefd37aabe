#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Image.h"
#include "engine/Text.h"
#include "scene/LoadingScene.h"
#include "shell/LoadingGameScene.h"
#include "support/TestEngine.h"

namespace {

struct LoadingFixture : ::testing::Test {
    testing_support::TestEngine t;
    void SetUp() override {
        LoadingScene::Register(t.engine);
        t.engine.RegisterScene("Game", [](engine::Scene& s) { s.Root().AddChild("Game"); });
        t.engine.LoadScene(LoadingScene::Name);
    }
    LoadingGameScene& Loader() { return *t.engine.ActiveScene()->FindFirst<LoadingGameScene>(); }
};

} // namespace

TEST_F(LoadingFixture, ProgressShowsAsBarAndPersianPercent) {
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
    t.Seconds(1.45);
    EXPECT_EQ(t.engine.ActiveScene()->Name(), "Loading");
    t.Seconds(1.0);
    EXPECT_EQ(t.engine.ActiveScene()->Name(), "Game");
    EXPECT_NE(t.engine.ActiveScene()->Find("Game"), nullptr);
}

TEST_F(LoadingFixture, OnceTheLoadBeginsEachFrameShowsItsProgressTruncated) {
    std::vector<std::string> texts;
    double firstChange = -1;
    int frame = 0;
    while (t.engine.ActiveScene()->Name() == LoadingScene::Name && frame < 600) {
        const LoadingGameScene& loader = Loader();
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
    // The engine's load climbs 0.3, 0.6, 0.9 over three frames: a third, two thirds, then all of the bar.
    EXPECT_EQ(texts, (std::vector<std::string>{"۰٪", "۳۳٪", "۶۶٪", "۱۰۰٪"}));
    EXPECT_GE(firstChange, LoadingGameScene::MinimumSeconds);
    EXPECT_EQ(t.engine.ActiveScene()->Name(), "Game");
}
