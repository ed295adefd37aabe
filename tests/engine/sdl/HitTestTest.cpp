/*
 * Draws six coloured buttons off screen, finds each one in the picture by its colour, and clicks
 * where it was drawn. The pixel position goes back through the renderer's viewport to canvas
 * coordinates, the click is queued, and the next frame delivers it to the button, whose action
 * records its name. Layout, drawing and hit testing therefore have to agree on the same
 * rectangles.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Button.h"
#include "engine/Engine.h"
#include "engine/Image.h"
#include "engine/LayoutGroup.h"
#include "engine/sdl/MediaAssets.h"
#include "engine/sdl/OffscreenRenderer.h"
#include "support/TestEngine.h"

namespace {

// Where a colour was drawn: the bounding box of the pixels of exactly that colour.
struct Found {
    // The corners start inverted, so the first matching pixel sets all four through min and max.
    // x1 stays -1 when nothing matches, which is what Any tests.
    int x0 = 1 << 30, y0 = 1 << 30, x1 = -1, y1 = -1;
    bool Any() const { return x1 >= 0; }
    // x1 and y1 are the last pixels inside, so the far edge lies one further: pixels 10 to 13 span
    // 10 to 14 and centre on 12.
    engine::Vec2 Centre() const { return {(x0 + x1 + 1) / 2.0f, (y0 + y1 + 1) / 2.0f}; }
};

Found FindColour(const sdl::Bitmap& b, unsigned rgb) {
    Found f;
    for (int y = 0; y < b.Height(); ++y) {
        for (int x = 0; x < b.Width(); ++x) {
            const uint8_t* p = b.Pixel(x, y);
            // Only an exact match counts, so edge pixels blended with the background fall outside
            // the box. Alpha is not compared.
            if (p[0] == ((rgb >> 16) & 0xff) && p[1] == ((rgb >> 8) & 0xff) && p[2] == (rgb & 0xff)) {
                f.x0 = std::min(f.x0, x);
                f.y0 = std::min(f.y0, y);
                f.x1 = std::max(f.x1, x);
                f.y1 = std::max(f.y1, y);
            }
        }
    }
    return f;
}

} // namespace

// A press where a button is drawn presses that button: buttons in a right-to-left row inside a board that is
// scaled down, and a grid beside it, drawn at one and a half times the canvas size.
TEST(HitTestTest, APressWhereAButtonIsDrawnPressesThatButton) {
    testing_support::TestEngine t;
    std::vector<std::string> pressed;
    // The colours must all differ, since a colour is the only thing that tells one button from
    // another in the picture.
    const std::vector<unsigned> colours = {0xD01010, 0x10D010, 0x1010D0, 0xD0D010, 0xD010D0, 0x10D0D0};
    t.engine.RegisterScene("H", [&](engine::Scene& s) {
        auto& root = s.Root().AddChild("Root");
        root.Rect().Stretch();
        auto& board = root.AddChild("Board");
        board.Rect().Anchor({0.5f, 0}, {0, 300}, {500, 80});
        board.Rect().scale = {0.6f, 0.6f, 1};
        auto& row = board.AddComponent<engine::HorizontalLayoutGroup>();
        row.rightToLeft = true;
        row.spacing = 20;
        auto& grid = root.AddChild("Grid");
        grid.Rect().Anchor({0.5f, 0}, {0, 700}, {400, 200});
        auto& g = grid.AddComponent<engine::GridLayoutGroup>();
        g.columns = 2;
        g.cellSize = {120, 60};
        g.rightToLeft = true;
        for (std::size_t i = 0; i < colours.size(); ++i) {
            // The first three buttons go into the scaled row, the other three into the grid.
            auto& parent = i < 3 ? board : grid;
            std::string name = "B" + std::to_string(i);
            auto& b = parent.AddChild(name);
            b.Rect().SetSize(120, 60);
            b.AddComponent<engine::Image>().color = engine::Color::Rgb(colours[i]);
            // The name is captured by copy because the loop's string is gone by the time the
            // button is pressed.
            b.AddComponent<engine::Button>().Bind(name, [&pressed, name] { pressed.push_back(name); });
        }
    });
    t.engine.LoadScene("H");
    t.Frames(1);

    sdl::MediaAssets media(testing_support::AssetsDir(), nullptr);
    sdl::OffscreenRenderer offscreen(media, 1.5f);
    sdl::Bitmap picture = offscreen.Render(*t.engine.ActiveScene());
    const auto& viewport = offscreen.GetRenderer().GetViewport();
    Found first = FindColour(picture, colours[0]), second = FindColour(picture, colours[1]);
    ASSERT_TRUE(first.Any() && second.Any());
    EXPECT_GT(first.x0, second.x1) << "the row runs right to left";
    // 120 × 0.6 × 1.5 = 108 pixels, give or take 2 for the edges.
    EXPECT_NEAR(first.x1 - first.x0 + 1, 120 * 0.6 * 1.5, 2) << "drawn at the board's scale";
    for (std::size_t i = 0; i < colours.size(); ++i) {
        Found f = FindColour(picture, colours[i]);
        ASSERT_TRUE(f.Any()) << i;
        pressed.clear();
        t.engine.QueueClick(viewport.ToCanvas(f.Centre()));
        t.Frames(1);
        EXPECT_EQ(pressed, std::vector<std::string>{"B" + std::to_string(i)});
        // Just outside its drawn corner there is no button.
        pressed.clear();
        // Three pixels at this scale are two canvas units, up and to the left of the corner.
        t.engine.QueueClick(viewport.ToCanvas({static_cast<float>(f.x0) - 3, static_cast<float>(f.y0) - 3}));
        t.Frames(1);
        EXPECT_TRUE(pressed.empty()) << i;
    }
}
