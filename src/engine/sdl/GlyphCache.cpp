/*
 * Finds glyphs by size rounded to 1/64 px and draws a missing one at that rounded size.
 */
#include "engine/sdl/GlyphCache.h"

#include <cmath>

namespace sdl {

const FontFace::Glyph& GlyphCache::Get(FontFace& face, uint32_t glyph, float pixelSize) {
    int size64 = static_cast<int>(std::lround(pixelSize * 64));
    auto key = std::make_tuple(static_cast<const FontFace*>(&face), glyph, size64);
    auto it = glyphs_.find(key);
    if (it != glyphs_.end()) return it->second;
    ++misses_;
    // Clearing ends every reference handed out earlier, so none may be kept across another Get.
    if (glyphs_.size() >= Capacity) glyphs_.clear();
    return glyphs_.emplace(key, face.Render(glyph, static_cast<float>(size64) / 64)).first->second;
}

} // namespace sdl
