/*
 * Checks the renderer on one scene built by a shared fixture: a white root and a group of two
 * overlapping squares, whose opacity comes from an animator pose. One test renders the scene and
 * reads single pixels. The other compares the values Prepare returns, which must stay equal while
 * nothing changes and differ after a move.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/Animator.h"
#include "engine/AnimatorController.h"
#include "engine/Engine.h"
#include "engine/Image.h"
#include "engine/sdl/MediaAssets.h"
#include "engine/sdl/OffscreenRenderer.h"
#include "support/TestEngine.h"

namespace {

// A white screen with a group at half opacity holding a red square and a blue one over its right half.
struct FadingGroup {
    testing_support::TestEngine t;
    sdl::MediaAssets media{testing_support::AssetsDir(), nullptr};
    // Built from media, so it has to be declared after it: members are constructed in this order
    // and destroyed in reverse.
    sdl::OffscreenRenderer offscreen{media};

    explicit FadingGroup(float alpha) {
        t.engine.RegisterScene("G", [alpha](engine::Scene& s) {
            auto& root = s.Root().AddChild("Root");
            root.Rect().Stretch();
            root.AddComponent<engine::Image>().color = engine::Color::Rgb(0xFFFFFF);
            auto& group = root.AddChild("Group");
            group.Rect().Anchor({0.5f, 0.5f}, {0, 0}, {300, 300});
            auto controller = std::make_shared<engine::AnimatorController>();
            controller->states = {{"Shown", 0}};
            controller->entry = "Shown";
            // The pose ignores state and time, so the opacity stays the same however many frames
            // run.
            controller->pose = [alpha](const engine::Animator&, const std::string&, double) {
                engine::Pose p;
                p.alpha = alpha;
                return p;
            };
            group.AddComponent<engine::Animator>().SetController(controller);
            auto& red = group.AddChild("Red");
            // On the 540-wide canvas red covers x from 120 to 320 and blue from 220 to 420, so
            // they overlap between 220 and 320.
            red.Rect().Anchor({0.5f, 0.5f}, {-50, 0}, {200, 200});
            red.AddComponent<engine::Image>().color = engine::Color::Rgb(0xFF0000);
            auto& blue = group.AddChild("Blue");
            blue.Rect().Anchor({0.5f, 0.5f}, {50, 0}, {200, 200});
            blue.AddComponent<engine::Image>().color = engine::Color::Rgb(0x0000FF);
        });
        t.engine.LoadScene("G");
        t.Frames(1);
    }
    const uint8_t* At(const sdl::Bitmap& b, int x, int y) { return b.Pixel(x, y); }
};

} // namespace

TEST(RendererTest, AFadingGroupFadesAsOnePictureWithoutItsPartsShowingThroughEachOther) {
    FadingGroup g(0.5f);
    sdl::Bitmap b = g.offscreen.Render(*g.t.engine.ActiveScene());
    // The canvas centre is where the two squares overlap: only the blue one shows there, at half strength over
    // white. Drawn part by part, the red square under it would tint it.
    const uint8_t* overlap = g.At(b, 290, 480);
    // Half blue over white is about (128, 128, 255). Red and then blue, each blended on its own,
    // would leave about (128, 64, 191).
    EXPECT_NEAR(overlap[0], 128, 3);
    EXPECT_NEAR(overlap[1], 128, 3);
    EXPECT_NEAR(overlap[2], 255, 3);
    const uint8_t* redOnly = g.At(b, 190, 480);
    EXPECT_NEAR(redOnly[0], 255, 3);
    EXPECT_NEAR(redOnly[1], 128, 3);
    EXPECT_NEAR(redOnly[2], 128, 3);
    // The group starts at x = 120, so this pixel is plain background and must be exactly white.
    const uint8_t* outside = g.At(b, 20, 20);
    EXPECT_EQ(outside[0], 255);
    EXPECT_EQ(outside[2], 255);
}

TEST(RendererTest, AStillScreenHashesTheSameAndAMovedOneDoesNot) {
    FadingGroup g(1.0f);
    auto& renderer = g.offscreen.GetRenderer();
    engine::Scene& scene = *g.t.engine.ActiveScene();
    uint64_t first = renderer.Prepare(scene.Root());
    // Frames pass but nothing moves, so the value must not depend on elapsed time.
    g.t.Frames(3);
    EXPECT_EQ(renderer.Prepare(scene.Root()), first);
    scene.Find("Root/Group/Blue")->Rect().anchoredPosition.x += 2;
    g.t.Frames(1);
    EXPECT_NE(renderer.Prepare(scene.Root()), first);
}
