/*
 * Encodes byte by byte, so a multi-byte UTF-8 character becomes several escapes: "é" (C3 A9) gives
 * "%C3%A9", and a space gives "%20".
 */
#include "platform/UrlEncoding.h"

namespace platform {

std::string UrlEncoding::Encode(std::string_view text) {
    static const char hex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size() * 3);
    for (char ch : text) {
        // Made unsigned so that bytes from 0x80 up give a table index of 0 to 15.
        auto c = static_cast<unsigned char>(ch);
        bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
                          c == '.' || c == '_' || c == '~';
        if (unreserved) {
            out += ch;
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 0xF];
        }
    }
    return out;
}

} // namespace platform
