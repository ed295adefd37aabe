/*
 * Checks text by its raw bytes and by its decoded code points, without touching anything but its
 * arguments. IsUtf8 is the full validator; NextCodePoint decodes without checking, so NameProblem
 * and IsBoundedText run IsUtf8 first, and CodePoints leaves that duty to its caller.
 */
#include "TextRules.h"

namespace server {
namespace {

// Decodes one code point at `i` of valid UTF-8 and moves `i` past it.
uint32_t NextCodePoint(std::string_view s, size_t& i) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    // The lead byte alone decides how many bytes follow, which is why the text must be valid
    // already. For 0xC3 0xA9 `extra` is 1, 0x03 shifted by six and joined with 0x29 gives 0xE9,
    // and `i` moves by 2.
    int extra = c < 0x80 ? 0 : c < 0xE0 ? 1 : c < 0xF0 ? 2 : 3;
    uint32_t cp = extra == 0 ? c : extra == 1 ? (c & 0x1F) : extra == 2 ? (c & 0x0F) : (c & 0x07);
    for (int k = 1; k <= extra; ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
    i += 1 + extra;
    return cp;
}

bool IsControl(uint32_t cp) { return cp < 0x20 || cp == 0x7F || (cp >= 0x80 && cp <= 0x9F); }

} // namespace

bool TextRules::IsUtf8(std::string_view s) {
    size_t i = 0;
    while (i < s.size()) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        if (c < 0x80) {
            ++i;
            continue;
        }
        int extra;
        uint32_t min;
        // 0xC0 and 0xC1 could only begin overlong forms and 0xF5 upward would pass 0x10FFFF, so no
        // branch takes them. `min` is the smallest code point that needs this many bytes.
        if (c >= 0xC2 && c <= 0xDF) {
            extra = 1, min = 0x80;
        } else if (c >= 0xE0 && c <= 0xEF) {
            extra = 2, min = 0x800;
        } else if (c >= 0xF0 && c <= 0xF4) {
            extra = 3, min = 0x10000;
        } else {
            return false;
        }
        // The last continuation byte sits at i + extra, so a sequence cut off by the end of the
        // text is refused before it is read.
        if (i + extra >= s.size()) return false;
        // The shift gives the lead byte's payload mask: 0x1F, 0x0F or 0x07 for one, two or three
        // following bytes.
        uint32_t cp = c & (0x3F >> extra);
        for (int k = 1; k <= extra; ++k) {
            unsigned char cc = static_cast<unsigned char>(s[i + k]);
            if ((cc & 0xC0) != 0x80) return false;
            cp = (cp << 6) | (cc & 0x3F);
        }
        // Refuses overlong forms (0xE0 0x80 0x80 decodes to 0, below 0x800) and the surrogate
        // range.
        if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
        i += 1 + extra;
    }
    return true;
}

bool TextRules::IsPlayerId(std::string_view s) {
    if (s.size() != 36) return false;
    for (size_t i = 0; i < s.size(); ++i) {
        char c = s[i];
        if (i == 8 || i == 13 || i == 18 || i == 23) {
            if (c != '-') return false;
        } else if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) {
            return false;
        }
    }
    return true;
}

size_t TextRules::CodePoints(std::string_view s) {
    size_t n = 0;
    // NextCodePoint moves `i` itself, so the loop has no step.
    for (size_t i = 0; i < s.size(); ++n) NextCodePoint(s, i);
    return n;
}

std::optional<std::string_view> TextRules::NameProblem(std::string_view name) {
    if (name.empty()) return "the name is empty";
    if (!IsUtf8(name)) return "the name is not UTF-8";
    if (CodePoints(name) > MaxNameLength) return "the name is longer than 32 characters";
    for (size_t i = 0; i < name.size();) {
        uint32_t cp = NextCodePoint(name, i);
        if (IsControl(cp)) return "the name holds a control character";
        if (cp == '#' || cp == ';') return "the name holds \"#\" or \";\"";
    }
    return std::nullopt;
}

std::optional<int> TextRules::ParseStars(std::string_view s) {
    // Four digits are enough for MaxStars and keep the sum far from overflow. Leading zeros pass:
    // "0012" is 12.
    if (s.empty() || s.size() > 4) return std::nullopt;
    int value = 0;
    for (char c : s) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
    }
    if (value > MaxStars) return std::nullopt;
    return value;
}

bool TextRules::IsBoundedText(std::string_view s, size_t maxBytes) {
    if (s.size() > maxBytes || !IsUtf8(s)) return false;
    for (size_t i = 0; i < s.size();) {
        uint32_t cp = NextCodePoint(s, i);
        if (IsControl(cp) && cp != '\t') return false;
    }
    return true;
}

} // namespace server
