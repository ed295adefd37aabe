#pragma once
#include <string>
#include <string_view>

namespace sdl {

// UTF-8 to code points and back, which the text shaper, the keyboard and the input fields all need and which
// the standard library no longer offers.
class Utf8 {
public:
    // Malformed bytes become U+FFFD, so a bad text still draws (as a visible box) instead of failing.
    static std::u32string Decode(std::string_view text);
    static std::string Encode(std::u32string_view text);
    static void Append(std::string& out, char32_t cp);
    // The text without its last code point.
    static std::string DropLast(std::string_view text);
};

} // namespace sdl
