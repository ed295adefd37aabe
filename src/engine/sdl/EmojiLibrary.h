#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/sdl/Bitmap.h"
#include "engine/sdl/FontFace.h"

namespace sdl {

// Colour emoji pictures by name ("1f600", "1f1ee-1f1f7", "Emojis/1f600", or an icon such as "Icons/coin"),
// drawn from Noto Color Emoji. HarfBuzz shapes the code point sequence so flags and joined sequences become the
// single picture they stand for; a name has a picture only when it shapes to exactly one glyph. Needs no
// display, so the content validator asks the same question the renderer does.
class EmojiLibrary {
public:
    // The emoji name an icon stands for ("coin" -> "1fa99"), empty when there is no such icon: the game's
    // choice, handed in, so the front end names no icon of its own.
    using IconSource = std::function<std::string(std::string_view icon)>;

    explicit EmojiLibrary(const std::filesystem::path& fontFile = DefaultFontFile());
    void SetIcons(IconSource icons) { icons_ = std::move(icons); }
    static std::filesystem::path DefaultFontFile();

    bool Available() const { return face_ != nullptr; }
    // The code points of a name: hex numbers joined by "-", optionally after "Emojis/"; none when malformed.
    static std::optional<std::u32string> ParseName(std::string_view name);
    // The emoji name an emoji or icon picture path stands for ("Icons/coin" -> "1fa99"); empty when neither.
    std::string Resolve(std::string_view name) const;
    // The one glyph a sequence shapes to, or 0 when it shapes to none, to the missing glyph or to several.
    uint32_t GlyphFor(std::u32string_view sequence) const;

    bool Has(std::string_view name);
    // The picture at the font's own strike size (136 x 128 for Noto), cached per name; null when there is none.
    const Bitmap* Picture(std::string_view name);
    std::size_t CachedCount() const { return pictures_.size(); }

    // For the content validator: whether a name has a picture in the system's colour emoji font. Uses one
    // library for the whole process.
    static bool NameHasPicture(std::string_view name);

private:
    IconSource icons_;
    std::unique_ptr<FontFace> face_;
    std::map<std::string, std::optional<Bitmap>, std::less<>> pictures_;
};

} // namespace sdl
