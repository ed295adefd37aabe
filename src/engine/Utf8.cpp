/*
 * Converts between UTF-8 bytes and code points. Characters, Length and Decode share one walk:
 * Sequence checks the bytes at an index, and a result of 0 advances a single byte, so the three
 * agree on the count for malformed input too. Both Encode forms write through Append, while Split
 * works on raw bytes.
 */
#include "engine/Utf8.h"

#include <stdexcept>

namespace engine {

namespace {

bool IsScalar(char32_t cp) { return cp <= 0x10FFFF && !(cp >= 0xD800 && cp <= 0xDFFF); }

// The length of the valid sequence starting at i and its code point, or 0 when the bytes there are not one.
std::size_t Sequence(std::string_view s, std::size_t i, char32_t& cp) {
    auto b = static_cast<unsigned char>(s[i]);
    // The top bits of the first byte give the length; a continuation byte (0x80 to 0xBF) matches
    // no case and gives 0.
    std::size_t n = b < 0x80 ? 1 : (b >> 5) == 0x6 ? 2 : (b >> 4) == 0xE ? 3 : (b >> 3) == 0x1E ? 4 : 0;
    if (n == 0 || i + n > s.size()) return 0;
    cp = n == 1 ? b : n == 2 ? (b & 0x1F) : n == 3 ? (b & 0x0F) : (b & 0x07);
    for (std::size_t k = 1; k < n; ++k) {
        auto c = static_cast<unsigned char>(s[i + k]);
        if ((c & 0xC0) != 0x80) return 0;
        // Each further byte adds six bits: D9 85 starts as 0x19 and becomes 0x645.
        cp = (cp << 6) | (c & 0x3F);
    }
    // The smallest code point that needs n bytes, indexed by n. C0 80 decodes to 0, below 0x80,
    // and is refused as overlong.
    static constexpr char32_t minimum[] = {0, 0, 0x80, 0x800, 0x10000};
    if (cp < minimum[n] || !IsScalar(cp)) return 0;
    return n;
}

void Append(std::string& out, char32_t cp) {
    // Append substitutes and never rejects; the single code point Encode does its own check first.
    if (!IsScalar(cp)) cp = 0xFFFD;
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

} // namespace

std::vector<std::string> Utf8::Characters(std::string_view text) {
    std::vector<std::string> out;
    char32_t cp = 0;
    for (std::size_t i = 0; i < text.size();) {
        std::size_t n = Sequence(text, i, cp);
        if (n == 0) n = 1;
        out.emplace_back(text.substr(i, n));
        i += n;
    }
    return out;
}

std::size_t Utf8::Length(std::string_view text) {
    std::size_t count = 0;
    char32_t cp = 0;
    for (std::size_t i = 0; i < text.size(); ++count) {
        std::size_t n = Sequence(text, i, cp);
        i += n == 0 ? 1 : n;
    }
    return count;
}

std::u32string Utf8::Decode(std::string_view text) {
    std::u32string out;
    // A code point takes at least one byte, so the byte count is enough room.
    out.reserve(text.size());
    char32_t cp = 0;
    for (std::size_t i = 0; i < text.size();) {
        std::size_t n = Sequence(text, i, cp);
        out.push_back(n == 0 ? 0xFFFD : cp);
        i += n == 0 ? 1 : n;
    }
    return out;
}

std::string Utf8::Encode(char32_t codePoint) {
    if (!IsScalar(codePoint)) throw std::invalid_argument("not a Unicode scalar value");
    std::string out;
    Append(out, codePoint);
    return out;
}

std::string Utf8::Encode(std::u32string_view text) {
    std::string out;
    out.reserve(text.size() * 2);
    for (char32_t cp : text) Append(out, cp);
    return out;
}

std::string Utf8::DropLast(std::string_view text) {
    std::vector<std::string> characters = Characters(text);
    if (characters.empty()) return {};
    // Cuts by the last character's byte length: two bytes for U+0645, one for a stray byte.
    return std::string(text.substr(0, text.size() - characters.back().size()));
}

std::vector<std::string> Utf8::Split(std::string_view text, char separator) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (;;) {
        std::size_t at = text.find(separator, start);
        if (at == std::string_view::npos) {
            // The rest is added even when empty, so "a,,b" gives "a", "", "b" and an empty text
            // gives one empty part.
            parts.emplace_back(text.substr(start));
            return parts;
        }
        parts.emplace_back(text.substr(start, at - start));
        start = at + 1;
    }
}

} // namespace engine
