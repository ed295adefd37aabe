#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// UTF-8 by code point: the board counts and places answers one character to a cell, the text shaper and the
// keyboard need code points, and the standard library no longer offers the conversion.
class Utf8 {
public:
    Utf8() = delete;

    // The characters of text, each as its own UTF-8 string; a byte that does not start a valid sequence is kept
    // as a character of its own so nothing is lost.
    static std::vector<std::string> Characters(std::string_view text);
    static std::size_t Length(std::string_view text);
    // Malformed bytes (bad, overlong or truncated sequences, surrogates) become U+FFFD, one for each byte, so a
    // bad text still draws as a visible box and never passes as a letter.
    static std::u32string Decode(std::string_view text);
    // Throws std::invalid_argument for a surrogate or a value above U+10FFFF.
    static std::string Encode(char32_t codePoint);
    // Code points that are not Unicode scalar values become U+FFFD.
    static std::string Encode(std::u32string_view text);
    // The text without its last character.
    static std::string DropLast(std::string_view text);
    // Splits at every occurrence of the separator, keeping empty parts, as the board's word split does.
    static std::vector<std::string> Split(std::string_view text, char separator);
};

} // namespace engine
