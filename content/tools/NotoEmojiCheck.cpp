/*
 * Shapes an emoji name with HarfBuzz and loads the resulting glyph with FreeType to see whether it
 * is one colour bitmap. The constructor opens the font once, and each Check reuses it with a fresh
 * buffer. Check is const yet loads into the face's single glyph slot, so one object must not be
 * used from several threads at once.
 */
#include "NotoEmojiCheck.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include <hb-ft.h>
#include <hb.h>

#include <stdexcept>

#include "puzzle/EmojiUtility.h"
#include "engine/Utf8.h"

struct NotoEmojiCheck::Font {
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    hb_font_t* shaper = nullptr;
};

NotoEmojiCheck::NotoEmojiCheck(const std::filesystem::path& font) : font_(std::make_unique<Font>()) {
    if (FT_Init_FreeType(&font_->library) != 0) throw std::runtime_error("FreeType cannot start");
    if (FT_New_Face(font_->library, font.c_str(), 0, &font_->face) != 0) {
        // A throwing constructor never reaches the destructor, so the library is released by hand.
        FT_Done_FreeType(font_->library);
        throw std::runtime_error("cannot open the emoji font " + font.string());
    }
    // A bitmap colour font has fixed strikes only; pick the first so glyphs load at all.
    if (font_->face->num_fixed_sizes > 0) FT_Select_Size(font_->face, 0);
    // The shaper holds its own reference to the face and takes its scale from the size selected
    // above.
    font_->shaper = hb_ft_font_create_referenced(font_->face);
}

NotoEmojiCheck::~NotoEmojiCheck() {
    // Released in reverse order of creation, since the face belongs to the library.
    if (font_->shaper) hb_font_destroy(font_->shaper);
    if (font_->face) FT_Done_Face(font_->face);
    if (font_->library) FT_Done_FreeType(font_->library);
}

std::string NotoEmojiCheck::Check(const std::string& name) const {
    std::u32string text;
    try {
        text = engine::Utf8::Decode(EmojiUtility::ToEmoji(name));
    } catch (const std::invalid_argument& e) {
        return e.what();
    }
    hb_buffer_t* buffer = hb_buffer_create();
    for (char32_t cp : text) hb_buffer_add(buffer, cp, 0);
    hb_buffer_set_content_type(buffer, HB_BUFFER_CONTENT_TYPE_UNICODE);
    hb_buffer_guess_segment_properties(buffer);
    // Shaping is what merges a sequence, such as a flag's two code points, into one glyph.
    hb_shape(font_->shaper, buffer, nullptr, 0);
    unsigned count = 0;
    // After shaping, codepoint holds a glyph index, and index 0 is the font's missing glyph.
    hb_glyph_info_t* glyphs = hb_buffer_get_glyph_infos(buffer, &count);
    std::string problem;
    if (count != 1) {
        problem = "draws as " + std::to_string(count) + " pictures, not one";
    } else if (glyphs[0].codepoint == 0) {
        problem = "has no picture in the emoji font";
    } else if (FT_Load_Glyph(font_->face, glyphs[0].codepoint, FT_LOAD_COLOR) != 0 ||
               font_->face->glyph->bitmap.pixel_mode != FT_PIXEL_MODE_BGRA) {
        problem = "has no colour picture in the emoji font";
    }
    // The glyph array belongs to the buffer, so this comes after its last use.
    hb_buffer_destroy(buffer);
    return problem;
}
