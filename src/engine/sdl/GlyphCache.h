#pragma once
#include <cstdint>
#include <map>
#include <tuple>

#include "engine/sdl/FontFace.h"

namespace sdl {

// Drawn glyphs by font, glyph and pixel size, so a text redrawn in another colour or width, or the same
// letters in another word, cost no second trip through FreeType.
class GlyphCache {
public:
    // Held glyphs past this count are all dropped at the next miss; the game's texts fit well within it.
    static constexpr std::size_t Capacity = 8192;

    const FontFace::Glyph& Get(FontFace& face, uint32_t glyph, float pixelSize);
    std::size_t Size() const { return glyphs_.size(); }
    std::size_t Misses() const { return misses_; }

private:
    // Sizes are held in 1/64 px so nearly equal sizes share entries.
    std::map<std::tuple<const FontFace*, uint32_t, int>, FontFace::Glyph> glyphs_;
    std::size_t misses_ = 0;
};

} // namespace sdl
