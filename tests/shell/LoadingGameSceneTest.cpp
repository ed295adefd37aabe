#include <gtest/gtest.h>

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
