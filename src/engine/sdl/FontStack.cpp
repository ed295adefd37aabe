/*
 * Keeps an ordered list of open fonts and picks one for a whole character cluster. Continues tells
 * whether a character belongs to the cluster before it, and FaceFor chooses the font for a
 * finished cluster, asking PrefersEmoji whether colour fonts get the first turn. The index it
 * returns is meant for Face, which throws when no font could be opened.
 */
#include "engine/sdl/FontStack.h"

#include <hb.h>

namespace sdl {
namespace {

bool IsVariationSelector(char32_t cp) { return (cp >= 0xFE00 && cp <= 0xFE0F) || (cp >= 0xE0100 && cp <= 0xE01EF); }
bool IsRegionalIndicator(char32_t cp) { return cp >= 0x1F1E6 && cp <= 0x1F1FF; }
bool IsEmojiModifier(char32_t cp) { return cp >= 0x1F3FB && cp <= 0x1F3FF; }
bool IsTag(char32_t cp) { return cp >= 0xE0020 && cp <= 0xE007F; }
// Joiners and marks that are invisible on their own and so never decide the font.
bool IsIgnorable(char32_t cp) {
    return cp == 0x200C || cp == 0x200D || cp == 0x200E || cp == 0x200F || cp == 0x2060 || cp == 0xFEFF ||
           IsVariationSelector(cp) || IsTag(cp) || (cp >= 0x202A && cp <= 0x202E) || (cp >= 0x2066 && cp <= 0x2069);
}

} // namespace

FontStack::FontStack(const std::vector<std::filesystem::path>& files) {
    for (const auto& file : files) {
        // A font that fails to open leaves no gap: later ones move up, so an index counts opened
        // faces, not entries of files.
        if (auto face = FontFace::Open(file)) {
            faces_.push_back(std::move(face));
        } else {
            missing_.push_back(file);
        }
    }
}

std::filesystem::path FontStack::SystemFontDir() { return "/usr/share/fonts/truetype/noto"; }

std::vector<std::filesystem::path> FontStack::DefaultFiles(const std::filesystem::path& assetsDir, bool bold) {
    std::filesystem::path noto = SystemFontDir();
    const char* weight = bold ? "Bold" : "Regular";
    // The order is the priority. Emoji come last, so that digits, which the emoji font also
    // carries for keycaps, are drawn by a text font.
    return {assetsDir / "fonts" / (std::string("Vazirmatn-") + weight + ".ttf"),
            noto / (std::string("NotoSansArabic-") + weight + ".ttf"),
            noto / (std::string("NotoSans-") + weight + ".ttf"), noto / "NotoColorEmoji.ttf"};
}

bool FontStack::Continues(char32_t previous, char32_t cp) {
    // Tested first, because the joined character is often a full emoji that would otherwise start
    // a cluster of its own.
    if (previous == 0x200D) return true; // the character a zero-width joiner joins
    if (cp == 0x200D || IsVariationSelector(cp) || IsEmojiModifier(cp) || IsTag(cp) || cp == 0x20E3) return true;
    if (IsRegionalIndicator(previous) && IsRegionalIndicator(cp)) return true;
    switch (hb_unicode_general_category(hb_unicode_funcs_get_default(), cp)) {
    case HB_UNICODE_GENERAL_CATEGORY_NON_SPACING_MARK:
    case HB_UNICODE_GENERAL_CATEGORY_ENCLOSING_MARK:
    case HB_UNICODE_GENERAL_CATEGORY_SPACING_MARK:
        return true;
    default:
        return false;
    }
}

bool FontStack::PrefersEmoji(std::u32string_view cluster) {
    if (cluster.empty()) return false;
    // A pass of its own, so the text selector wins even when an emoji sign stands before it.
    for (char32_t cp : cluster) {
        if (cp == 0xFE0E) return false; // text presentation asked for
    }
    for (char32_t cp : cluster) {
        // This catches keycaps such as "1" + FE0F + 20E3, whose first character is a plain digit.
        if (cp == 0xFE0F || cp == 0x20E3 || IsEmojiModifier(cp)) return true;
    }
    char32_t first = cluster.front();
    return first >= 0x1F000 || (first >= 0x2600 && first <= 0x27BF) || (first >= 0x2B00 && first <= 0x2BFF) ||
           (first >= 0x2300 && first <= 0x23FF);
}

std::size_t FontStack::FaceFor(std::u32string_view cluster) const {
    auto covers = [&](const FontFace& face) {
        // Stays false when the cluster holds nothing but ignorable characters; no face then covers
        // it and it goes to face 0.
        bool any = false;
        for (char32_t cp : cluster) {
            if (IsIgnorable(cp)) continue;
            any = true;
            if (!face.HasCodepoint(cp)) return false;
        }
        return any;
    };
    if (PrefersEmoji(cluster)) {
        for (std::size_t i = 0; i < faces_.size(); ++i) {
            if (faces_[i]->IsColorBitmap() && covers(*faces_[i])) return i;
        }
    }
    // Also reached by emoji-looking clusters that no colour font covers completely.
    for (std::size_t i = 0; i < faces_.size(); ++i) {
        if (covers(*faces_[i])) return i;
    }
    return 0;
}

} // namespace sdl
