#pragma once
#include <string>
#include <string_view>
#include <vector>

// Answers are UTF-8 but the board counts and places them character by character (one Persian letter, one
// cell), so splitting and measuring by code point lives in one place.
class Utf8 {
public:
    Utf8() = delete;

    // The code points of text, each as its own UTF-8 string; a byte that does not start a valid sequence is
    // kept as a character of its own so nothing is lost.
    static std::vector<std::string> Characters(std::string_view text);
    static std::size_t Length(std::string_view text);
    static std::u32string Decode(std::string_view text);
    // Throws std::invalid_argument for a surrogate or a value above U+10FFFF.
    static std::string Encode(char32_t codePoint);
    // Splits at every occurrence of the separator, keeping empty parts, as the board's word split does.
    static std::vector<std::string> Split(std::string_view text, char separator);
};
