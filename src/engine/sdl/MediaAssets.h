#pragma once
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/sdl/Bitmap.h"
#include "engine/sdl/EmojiLibrary.h"
#include "engine/sdl/FontStack.h"
#include "engine/sdl/TextShaper.h"

namespace sdl {

// Everything drawn that is not the scene itself: the two font chains with their shapers, the emoji and icon
// pictures and PNG pictures from the assets tree. One instance serves the window and the offscreen renderer,
// so their caches are shared and their pictures identical.
class MediaAssets {
public:
    // icons says which emoji draws each "Icons/..." picture (the game's catalogue).
    MediaAssets(std::filesystem::path assetsDir, EmojiLibrary::IconSource icons,
                const std::filesystem::path& emojiFont = EmojiLibrary::DefaultFontFile());
    MediaAssets(const MediaAssets&) = delete;
    MediaAssets& operator=(const MediaAssets&) = delete;

    TextShaper& Shaper(bool bold) { return bold ? boldShaper_ : regularShaper_; }
    FontStack& Fonts(bool bold) { return bold ? bold_ : regular_; }
    EmojiLibrary& Emojis() { return emojis_; }
    const std::filesystem::path& AssetsDir() const { return assetsDir_; }

    // The picture an Image's sprite names: an emoji ("Emojis/1f600"), an icon ("Icons/coin") or a PNG under the
    // assets tree ("Pictures/logo" for Pictures/logo.png); null when there is none, and the slot stays empty.
    const Bitmap* Picture(const std::string& sprite);
    // The engine's picture question ("is there a picture for this path?"), answered the same way.
    bool HasPicture(const std::string& sprite) { return Picture(sprite) != nullptr; }
    // Font files of the fallback chains that could not be opened, to report once at start.
    std::vector<std::filesystem::path> MissingFonts() const;

private:
    std::filesystem::path assetsDir_;
    FontStack regular_;
    FontStack bold_;
    TextShaper regularShaper_;
    TextShaper boldShaper_;
    EmojiLibrary emojis_;
    std::map<std::string, std::optional<Bitmap>> files_;
};

} // namespace sdl
