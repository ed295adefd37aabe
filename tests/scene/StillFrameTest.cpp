#include <gtest/gtest.h>

#include "engine/Scene.h"
#include "puzzle/LevelManager.h"
#include "shell/SliderManager.h"
#include "shell/UiManager.h"
#include "support/GameSceneFixture.h"

namespace {

using StillFrameTest = testing_support::GameSceneFixture;

// Once the screen has settled nothing moves, so frames lay nothing out; the first change lays the tree out again
// in the frame it happens, and what it moved is where the next click looks for it.
TEST_F(StillFrameTest, ASettledScreenLaysNothingOutUntilSomethingChanges) {
    struct Step {
        const char* screen;
        void (*go)();
    };
    for (Step step : {Step{"home", [] { UiManager::Instance().GoToHomePanel(); }},
                      Step{"level panel", [] { UiManager::Instance().GoToLevelPanel(); }},
                      Step{"words level 1", [] { LevelManager::Instance().StartBtn(); }}}) {
        step.go();
        t.Seconds(3);
        uint64_t before = Scene().LayoutPasses();
        t.Frames(60);
        EXPECT_EQ(Scene().LayoutPasses(), before) << step.screen;
    }

    UiManager::Instance().GoToLevelPanel();
    t.Seconds(3);
    uint64_t before = Scene().LayoutPasses();
    engine::Rect card = At("Game/Canvas/LevelPanel/Slider/SliderParrent/Proverbs").WorldRect();
    SliderManager::Instance().RightBtn();
    t.Frames(1);
    EXPECT_EQ(Scene().LayoutPasses(), before + 1) << "the glide moves the row";
    EXPECT_LT(At("Game/Canvas/LevelPanel/Slider/SliderParrent/Proverbs").WorldRect().x, card.x);
}

} // namespace
