#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

#include <ft2build.h>
#include FT_FREETYPE_H
#include <hb.h>

namespace sdl {

// One font file opened for both jobs it has: HarfBuzz shapes text with it at any size (font units), FreeType
// draws its glyphs; and it answers what the fallback chain asks (does it have a character, is it colour emoji).
class FontFace {
public:
    // A drawn glyph, placed from the pen position on the baseline (top counts upwards).
    struct Glyph {
        int left = 0;
        int top = 0;
        int width = 0;
        int height = 0;
        bool color = false;          // RGBA pixels when set, else one coverage byte a pixel
        std::vector<uint8_t> pixels; // rows of width pixels, no padding
    };

    // Null when the file is missing or is not a font FreeType and HarfBuzz can both read.
    static std::unique_ptr<FontFace> Open(const std::filesystem::path& file);
    ~FontFace();
    FontFace(const FontFace&) = delete;
    FontFace& operator=(const FontFace&) = delete;

    const std::filesystem::path& File() const { return file_; }
    uint32_t GlyphOf(char32_t cp) const;
    bool HasCodepoint(char32_t cp) const { return GlyphOf(cp) != 0; }
    // Colour bitmap fonts (Noto Color Emoji) have fixed strikes that are scaled to the size wanted.
    bool IsColorBitmap() const { return colorBitmap_; }
    // The largest strike's size, where a colour bitmap font's glyphs are drawn without scaling (0 for outlines).
    float StrikePixelSize() const;
    // The shaping font, at a scale of one unit per font unit.
    hb_font_t* Shaping() const { return hbFont_; }
    float UnitsPerEm() const { return static_cast<float>(upem_); }
    // Vertical metrics as fractions of the em (descender negative).
    float Ascender() const { return ascender_; }
    float Descender() const { return descender_; }
    float LineGap() const { return lineGap_; }

    // Draws a glyph at a pixel size (pixels per em); an empty glyph when it cannot be drawn.
    Glyph Render(uint32_t glyph, float pixelSize);

private:
    FontFace() = default;
    std::filesystem::path file_;
    FT_Library library_ = nullptr;
    FT_Face face_ = nullptr;
    hb_face_t* hbFace_ = nullptr;
    hb_font_t* hbFont_ = nullptr;
    unsigned upem_ = 1000;
    bool colorBitmap_ = false;
    float ascender_ = 0.8f;
    float descender_ = -0.2f;
    float lineGap_ = 0;
};

} // namespace sdl
