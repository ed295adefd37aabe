#pragma once
#include <filesystem>
#include <memory>
#include <string>

// Draws emoji names with the colour emoji font the game ships with (Noto Color Emoji) through FreeType and
// HarfBuzz, so the validator refuses an emoji the font shows as several pictures, a blank or a monochrome sign.
class NotoEmojiCheck {
public:
    static constexpr const char* DefaultFont = "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf";

    // Throws std::runtime_error when the font cannot be opened.
    explicit NotoEmojiCheck(const std::filesystem::path& font = DefaultFont);
    ~NotoEmojiCheck();
    NotoEmojiCheck(const NotoEmojiCheck&) = delete;
    NotoEmojiCheck& operator=(const NotoEmojiCheck&) = delete;

    // The empty text when the name shapes to one glyph with a colour bitmap, else what the font made of it.
    std::string Check(const std::string& name) const;

private:
    struct Font;
    std::unique_ptr<Font> font_;
};
