/*
 * Opens a font file in FreeType and HarfBuzz side by side and turns glyph indices into pixels.
 * Open sets up the handles before it gives the face out, so the other methods use them unchecked.
 * Render has two paths: a colour strike is chosen, converted to straight RGBA and scaled, while an
 * outline is rasterised at the wanted size into a coverage mask. Both change the size and glyph
 * slot of the one FreeType face, so the pixels are copied out before returning.
 */
#include "engine/sdl/FontFace.h"

#include <algorithm>
#include <cmath>

#include "engine/sdl/Bitmap.h"

namespace sdl {

std::unique_ptr<FontFace> FontFace::Open(const std::filesystem::path& file) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) return nullptr;
    // From here on an early return lets the destructor free whatever has been opened so far.
    std::unique_ptr<FontFace> f(new FontFace());
    f->file_ = file;
    if (FT_Init_FreeType(&f->library_) != 0) return nullptr;
    if (FT_New_Face(f->library_, file.c_str(), 0, &f->face_) != 0) return nullptr;
    hb_blob_t* blob = hb_blob_create_from_file_or_fail(file.c_str());
    if (!blob) return nullptr;
    f->hbFace_ = hb_face_create(blob, 0);
    // The HarfBuzz face keeps its own reference to the blob; this gives up only the local one.
    hb_blob_destroy(blob);
    f->upem_ = hb_face_get_upem(f->hbFace_);
    f->hbFont_ = hb_font_create(f->hbFace_);
    // With the scale equal to the em, shaping results come in font units: at 1000 units per em, an
    // advance of 500 is 10 pixels at size 20.
    hb_font_set_scale(f->hbFont_, static_cast<int>(f->upem_), static_cast<int>(f->upem_));
    f->colorBitmap_ = FT_HAS_COLOR(f->face_) && !FT_IS_SCALABLE(f->face_) && f->face_->num_fixed_sizes > 0;
    hb_font_extents_t ext{};
    // Without horizontal extents the header's defaults stay in force: 0.8 up, 0.2 down, no gap.
    if (hb_font_get_h_extents(f->hbFont_, &ext)) {
        float em = static_cast<float>(f->upem_);
        f->ascender_ = static_cast<float>(ext.ascender) / em;
        f->descender_ = static_cast<float>(ext.descender) / em;
        f->lineGap_ = static_cast<float>(ext.line_gap) / em;
    }
    return f;
}

// Handles are released in reverse order of dependence, FreeType's library last. The null checks
// matter because Open can give up halfway.
FontFace::~FontFace() {
    if (hbFont_) hb_font_destroy(hbFont_);
    if (hbFace_) hb_face_destroy(hbFace_);
    if (face_) FT_Done_Face(face_);
    if (library_) FT_Done_FreeType(library_);
}

uint32_t FontFace::GlyphOf(char32_t cp) const {
    hb_codepoint_t glyph = 0;
    return hb_font_get_nominal_glyph(hbFont_, cp, &glyph) ? glyph : 0;
}

float FontFace::StrikePixelSize() const {
    if (!colorBitmap_) return 0;
    FT_Pos best = 0;
    for (int i = 0; i < face_->num_fixed_sizes; ++i) best = std::max(best, face_->available_sizes[i].y_ppem);
    // y_ppem is in 1/64 pixel, so 6976 means a strike of 109 pixels.
    return static_cast<float>(best) / 64;
}

FontFace::Glyph FontFace::Render(uint32_t glyph, float pixelSize) {
    Glyph out;
    if (pixelSize <= 0) return out;
    if (colorBitmap_) {
        // Pick the strike nearest the wanted size from above, so scaling only ever shrinks.
        int best = 0;
        for (int i = 0; i < face_->num_fixed_sizes; ++i) {
            FT_Pos ppem = face_->available_sizes[i].y_ppem;
            FT_Pos bestPpem = face_->available_sizes[best].y_ppem;
            // With strikes of 32, 64 and 128, a wanted size of 50 picks 64; a wanted 200 fits none
            // and picks 128, the largest.
            bool fits = ppem >= pixelSize * 64, bestFits = bestPpem >= pixelSize * 64;
            if ((fits && (!bestFits || ppem < bestPpem)) || (!fits && !bestFits && ppem > bestPpem)) best = i;
        }
        if (FT_Select_Size(face_, best) != 0) return out;
        if (FT_Load_Glyph(face_, glyph, FT_LOAD_COLOR) != 0) return out;
        FT_GlyphSlot slot = face_->glyph;
        const FT_Bitmap& bm = slot->bitmap;
        if (bm.pixel_mode != FT_PIXEL_MODE_BGRA || bm.width == 0 || bm.rows == 0) return out;
        Bitmap strike(static_cast<int>(bm.width), static_cast<int>(bm.rows));
        for (unsigned y = 0; y < bm.rows; ++y) {
            const uint8_t* row = bm.buffer + static_cast<std::ptrdiff_t>(y) * bm.pitch;
            for (unsigned x = 0; x < bm.width; ++x) {
                const uint8_t* p = row + x * 4;
                uint8_t* d = strike.Pixel(static_cast<int>(x), static_cast<int>(y));
                // Dividing by alpha undoes the premultiplication: 64 at alpha 128 becomes 127.
                // Alpha 0 would divide by zero, so it gives black, and the cap keeps a channel
                // larger than its alpha from wrapping.
                unsigned a = p[3];
                // FreeType hands colour bitmaps premultiplied, in BGRA order.
                d[0] = a ? static_cast<uint8_t>(std::min(255u, p[2] * 255u / a)) : 0;
                d[1] = a ? static_cast<uint8_t>(std::min(255u, p[1] * 255u / a)) : 0;
                d[2] = a ? static_cast<uint8_t>(std::min(255u, p[0] * 255u / a)) : 0;
                d[3] = static_cast<uint8_t>(a);
            }
        }
        // Size and offsets shrink by the same factor: a 109-pixel strike wanted at 54.5 has k 0.5,
        // so 136 x 128 becomes 68 x 64.
        float strikePpem = static_cast<float>(face_->size->metrics.y_ppem);
        float k = strikePpem > 0 ? pixelSize / strikePpem : 1;
        int w = std::max(1, static_cast<int>(std::lround(bm.width * k)));
        int h = std::max(1, static_cast<int>(std::lround(bm.rows * k)));
        Bitmap scaled = (w == strike.Width() && h == strike.Height()) ? strike : strike.Scaled(w, h);
        out.color = true;
        out.width = w;
        out.height = h;
        out.left = static_cast<int>(std::lround(slot->bitmap_left * k));
        out.top = static_cast<int>(std::lround(slot->bitmap_top * k));
        out.pixels.assign(scaled.Data(), scaled.Data() + static_cast<std::size_t>(w) * h * 4);
        return out;
    }
    // At 72 dots per inch a point is a pixel, so the size can be passed as pixels per em in 1/64
    // units.
    if (FT_Set_Char_Size(face_, 0, static_cast<FT_F26Dot6>(std::lround(pixelSize * 64)), 72, 72) != 0) return out;
    if (FT_Load_Glyph(face_, glyph, FT_LOAD_TARGET_LIGHT | FT_LOAD_NO_BITMAP) != 0) return out;
    FT_GlyphSlot slot = face_->glyph;
    if (FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) != 0) return out;
    const FT_Bitmap& bm = slot->bitmap;
    if (bm.pixel_mode != FT_PIXEL_MODE_GRAY) return out;
    out.width = static_cast<int>(bm.width);
    out.height = static_cast<int>(bm.rows);
    out.left = slot->bitmap_left;
    out.top = slot->bitmap_top;
    // The mask is stored without row padding, whereas FreeType's rows lie pitch bytes apart; hence
    // the copy row by row.
    out.pixels.resize(static_cast<std::size_t>(out.width) * out.height);
    for (int y = 0; y < out.height; ++y) {
        const uint8_t* row = bm.buffer + static_cast<std::ptrdiff_t>(y) * bm.pitch;
        std::copy(row, row + out.width, out.pixels.begin() + static_cast<std::ptrdiff_t>(y) * out.width);
    }
    return out;
}

} // namespace sdl
