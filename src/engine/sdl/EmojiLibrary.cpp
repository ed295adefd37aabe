/*
 * Turns an emoji or icon name into a picture by way of a plain hex name, its code points, one
 * shaped glyph and a bitmap drawn at the font's largest strike. A lookup resolves the name and
 * then parses it, so a malformed one drops out before the font is asked. Pictures and failures
 * alike are kept in a map under the resolved name. Without a usable colour font the face stays
 * null and lookups find nothing.
 */
#include "engine/sdl/EmojiLibrary.h"

#include <algorithm>
#include <mutex>

#include <hb.h>

#include "engine/sdl/FontStack.h"

namespace sdl {

EmojiLibrary::EmojiLibrary(const std::filesystem::path& fontFile) : face_(FontFace::Open(fontFile)) {
    // An outline font renders to coverage masks, not RGBA pictures, so it is dropped and counts as
    // no font.
    if (face_ && !face_->IsColorBitmap()) face_.reset();
}

std::filesystem::path EmojiLibrary::DefaultFontFile() { return FontStack::SystemFontDir() / "NotoColorEmoji.ttf"; }

std::optional<std::u32string> EmojiLibrary::ParseName(std::string_view name) {
    constexpr std::string_view prefix = "Emojis/";
    if (name.substr(0, prefix.size()) == prefix) name.remove_prefix(prefix.size());
    std::u32string out;
    while (true) {
        std::size_t dash = name.find('-');
        std::string_view part = name.substr(0, dash);
        // "1f1ee-1f1f7" gives the parts 1f1ee and 1f1f7. An empty part rejects "", "-1f600" and
        // "1f600-"; six digits at most keep the value far below the 32-bit limit.
        if (part.empty() || part.size() > 6) return std::nullopt;
        char32_t cp = 0;
        for (char c : part) {
            int digit = (c >= '0' && c <= '9')   ? c - '0'
                        : (c >= 'a' && c <= 'f') ? c - 'a' + 10
                        : (c >= 'A' && c <= 'F') ? c - 'A' + 10
                                                 : -1;
            if (digit < 0) return std::nullopt;
            cp = cp * 16 + static_cast<char32_t>(digit);
        }
        if (cp == 0 || cp > 0x10FFFF) return std::nullopt;
        out.push_back(cp);
        if (dash == std::string_view::npos) break;
        name.remove_prefix(dash + 1);
    }
    return out;
}

std::string EmojiLibrary::Resolve(std::string_view name) const {
    if (name.substr(0, 6) == "Icons/") return icons_ ? icons_(name.substr(6)) : std::string();
    // Stripping the prefix gives "Emojis/1f600" and "1f600" one cache key. An icon's answer is
    // passed on unparsed; Has and Picture parse it themselves.
    return ParseName(name) ? std::string(name.substr(0, 7) == "Emojis/" ? name.substr(7) : name) : std::string();
}

uint32_t EmojiLibrary::GlyphFor(std::u32string_view sequence) const {
    if (!face_ || sequence.empty()) return 0;
    hb_buffer_t* buffer = hb_buffer_create();
    hb_buffer_add_utf32(buffer, reinterpret_cast<const uint32_t*>(sequence.data()), static_cast<int>(sequence.size()),
                        0, static_cast<int>(sequence.size()));
    hb_buffer_guess_segment_properties(buffer);
    hb_shape(face_->Shaping(), buffer, nullptr, 0);
    unsigned count = 0;
    hb_glyph_info_t* info = hb_buffer_get_glyph_infos(buffer, &count);
    // After shaping, codepoint holds a glyph index, and 0 is the font's missing glyph. It is
    // copied out before the buffer that owns info goes.
    uint32_t glyph = count == 1 ? info[0].codepoint : 0;
    hb_buffer_destroy(buffer);
    return glyph;
}

bool EmojiLibrary::Has(std::string_view name) {
    std::string resolved = Resolve(name);
    if (resolved.empty()) return false;
    auto cp = ParseName(resolved);
    return cp && GlyphFor(*cp) != 0;
}

const Bitmap* EmojiLibrary::Picture(std::string_view name) {
    std::string resolved = Resolve(name);
    if (resolved.empty() || !face_) return nullptr;
    auto it = pictures_.find(resolved);
    // No entry means not tried yet; an entry without a value means tried and failed, so a name is
    // shaped and drawn once.
    if (it == pictures_.end()) {
        std::optional<Bitmap> picture;
        auto cp = ParseName(resolved);
        if (uint32_t glyph = cp ? GlyphFor(*cp) : 0) {
            FontFace::Glyph g = face_->Render(glyph, face_->StrikePixelSize());
            if (g.color && g.width > 0 && g.height > 0) {
                picture.emplace(g.width, g.height);
                std::copy(g.pixels.begin(), g.pixels.end(), picture->Data());
            }
        }
        it = pictures_.emplace(resolved, std::move(picture)).first;
    }
    return it->second ? &*it->second : nullptr;
}

bool EmojiLibrary::NameHasPicture(std::string_view name) {
    // The lock serialises use of the shared library, which opens its font on the first call. It
    // has no icon source, so "Icons/" names answer false.
    static std::mutex mutex;
    static EmojiLibrary library;
    std::lock_guard lock(mutex);
    return library.Has(name);
}

} // namespace sdl
