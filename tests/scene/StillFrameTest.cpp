#include <gtest/gtest.h>

#include "engine/Scene.h"
#include "puzzle/LevelManager.h"
#include "shell/SliderManager.h"
#include "shell/UiManager.h"
#include "support/GameSceneFixture.h"

namespace {

using StillFrameTest = testing_support::GameSceneFixture;

std::size_t Count(const engine::GameObject& object) {
    std::size_t n = 1;
    for (const auto& child : object.Children()) n += Count(*child);
    return n;
}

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
    // Only the row and what it holds were placed again, not the rest of the scene.
    std::size_t row = Count(At("Game/Canvas/LevelPanel/Slider/SliderParrent"));
    EXPECT_LE(Scene().LastLayoutPlaced(), row + 4);
    EXPECT_LT(row * 2, Count(Scene().Root()));
}

} // namespace
