#pragma once
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/sdl/FontFace.h"

namespace sdl {

// A fallback chain of fonts: each character cluster is drawn by the first font that has all of it, because
// no single font covers Persian, Latin punctuation ("/" is missing from Noto's Arabic fonts) and emoji.
class FontStack {
public:
    // Opens the files in order, skipping those that are missing (listed by Missing()).
    explicit FontStack(const std::vector<std::filesystem::path>& files);
    // Vazirmatn from the staged assets, then Debian's Noto Sans Arabic, Noto Sans and Noto Color Emoji.
    static std::vector<std::filesystem::path> DefaultFiles(const std::filesystem::path& assetsDir, bool bold);
    static std::filesystem::path SystemFontDir();

    std::size_t Size() const { return faces_.size(); }
    FontFace& Face(std::size_t index) const { return *faces_.at(index); }
    const std::vector<std::filesystem::path>& Missing() const { return missing_; }

    // The face for a cluster (a base character with its marks, joiners and selectors): emoji-looking clusters
    // try the colour font first; a cluster no face has goes to the first face, which draws its missing-glyph box.
    std::size_t FaceFor(std::u32string_view cluster) const;
    // Whether a code point asks for colour emoji presentation when the font has it.
    static bool PrefersEmoji(std::u32string_view cluster);
    // Characters that never stand alone: they join the cluster before them.
    static bool Continues(char32_t previous, char32_t cp);

private:
    std::vector<std::unique_ptr<FontFace>> faces_;
    std::vector<std::filesystem::path> missing_;
};

} // namespace sdl
