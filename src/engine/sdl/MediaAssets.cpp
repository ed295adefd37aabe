/*
 * Finds pictures by sprite name, sending emoji and icon names to the emoji library and loading the
 * rest as PNG files from the assets folder on first use. It also sets up regular and bold fonts
 * with a shaper for each, and reports which font files are missing.
 */
#include "engine/sdl/MediaAssets.h"

#include "engine/sdl/PngFile.h"

namespace sdl {

MediaAssets::MediaAssets(std::filesystem::path assetsDir, EmojiLibrary::IconSource icons,
                         const std::filesystem::path& emojiFont)
    : assetsDir_(std::move(assetsDir)),
      regular_(FontStack::DefaultFiles(assetsDir_, false)),
      bold_(FontStack::DefaultFiles(assetsDir_, true)),
      regularShaper_(regular_),
      boldShaper_(bold_),
      emojis_(emojiFont) {
    emojis_.SetIcons(std::move(icons));
}

const Bitmap* MediaAssets::Picture(const std::string& sprite) {
    if (sprite.empty()) return nullptr;
    // A bare emoji name ("1f600") is an emoji too.
    if (sprite.rfind("Emojis/", 0) == 0 || sprite.rfind("Icons/", 0) == 0 || EmojiLibrary::ParseName(sprite)) {
        return emojis_.Picture(sprite);
    }
    auto it = files_.find(sprite);
    if (it == files_.end()) {
        // Stays empty when the load fails or the name contains "..", and is stored even then, so a
        // later request for that name does not go to the disk again.
        std::optional<Bitmap> picture;
        if (sprite.find("..") == std::string::npos) picture = PngFile::Load(assetsDir_ / (sprite + ".png"));
        it = files_.emplace(sprite, std::move(picture)).first;
    }
    return it->second ? &*it->second : nullptr;
}

std::vector<std::filesystem::path> MediaAssets::MissingFonts() const {
    std::vector<std::filesystem::path> out = regular_.Missing();
    out.insert(out.end(), bold_.Missing().begin(), bold_.Missing().end());
    if (!emojis_.Available()) out.push_back(EmojiLibrary::DefaultFontFile());
    return out;
}

} // namespace sdl
