#pragma once
#include <string>
#include <string_view>

namespace platform {

// Percent-encoding of text for URLs, forms and mailto addresses (RFC 3986): UTF-8 bytes other than letters,
// digits and "-._~" become "%XX" with upper-case hexadecimal digits.
class UrlEncoding {
public:
    UrlEncoding() = delete;

    static std::string Encode(std::string_view text);
};

} // namespace platform
