#include "storage/PersianNumbers.h"

std::string PersianNumbers::ToPersianNumber(int value) { return ToPersianNumber(std::to_string(value)); }

std::string PersianNumbers::ToPersianNumber(const std::string& value) {
    std::string out;
    out.reserve(value.size() * 2);
    // Bytes below 0x80 never occur inside a multi-byte UTF-8 sequence, so a byte-wise scan cannot split one.
    for (char c : value) {
        if (c >= '0' && c <= '9') {
            const char32_t persian = static_cast<char32_t>(c) | 0x06C0;
            out += static_cast<char>(0xC0 | (persian >> 6));
            out += static_cast<char>(0x80 | (persian & 0x3F));
        } else {
            out += c;
        }
    }
    return out;
}
