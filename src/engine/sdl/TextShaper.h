#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/Text.h"
#include "engine/Vec2.h"
#include "engine/sdl/Bitmap.h"
#include "engine/sdl/FontStack.h"
#include "engine/sdl/GlyphCache.h"

namespace sdl {

// Turns a text into positioned glyphs the way Persian needs: FriBidi orders the paragraph, HarfBuzz joins
// and shapes each run in the font the fallback chain picks, lines wrap at spaces and align to the paragraph's
// start (the right edge for right-to-left texts); FreeType then draws them through the glyph cache.
class TextShaper {
public:
    struct Options {
        float pixelSize = 28;
        // The width lines align in (and wrap to, when wrapping); 0 aligns in the widest line.
        float boxWidth = 0;
        bool wrap = false;
        // The paragraph's base direction: right to left for Persian.
        bool rightToLeft = false;
        engine::TextAlign align = engine::TextAlign::Start;
        float lineSpacing = 1;
    };
    // A glyph's pen position from the layout's top-left corner (y on the baseline, growing downwards).
    struct PlacedGlyph {
        std::size_t face = 0;
        uint32_t glyph = 0;
        // Index of the first code point of the glyph's cluster in the text.
        std::size_t cluster = 0;
        float x = 0;
        float y = 0;
        float advance = 0;
    };
    struct Layout {
        float width = 0;        // the alignment box
        float height = 0;       // every line's height added up
        float contentWidth = 0; // the widest line
        int lines = 0;
        float pixelSize = 0;
        std::vector<PlacedGlyph> glyphs; // line by line, left to right on screen
    };
    // A drawn layout; the layout's top-left corner lies at origin inside the bitmap, which also holds the ink
    // that reaches outside the layout box.
    struct Rendered {
        Bitmap bitmap;
        int originX = 0;
        int originY = 0;
    };

    explicit TextShaper(FontStack& fonts) : fonts_(fonts) {}

    Layout Shape(std::string_view utf8, const Options& options);
    // Draws a layout in a colour (colour glyphs keep their own colours).
    Rendered Render(const Layout& layout, engine::Color color);

    FontStack& Fonts() const { return fonts_; }
    GlyphCache& Glyphs() { return glyphs_; }
    float LineHeight(float pixelSize, float lineSpacing = 1) const;

private:
    void ShapeParagraph(std::u32string_view para, std::size_t offset, const Options& options, Layout& layout);

    FontStack& fonts_;
    GlyphCache glyphs_;
};

} // namespace sdl
