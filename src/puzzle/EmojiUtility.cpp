/*
 * Turns hyphen-separated hexadecimal code points into UTF-8 text, one part at a time. A bad part
 * throws with the full name in the message, so no partial text is returned.
 */
#include "puzzle/EmojiUtility.h"

#include <stdexcept>

#include "engine/Utf8.h"

std::string EmojiUtility::ToEmoji(const std::string& spriteName) {
    std::string out;
    for (const std::string& part : engine::Utf8::Split(spriteName, '-')) {
        // Eight hexadecimal digits just fill the 32 bits of cp; a ninth would overflow it.
        if (part.empty() || part.size() > 8)
            throw std::invalid_argument("emoji name \"" + spriteName + "\" has a part that is not a code point");
        char32_t cp = 0;
        for (char c : part) {
            int digit = c >= '0' && c <= '9'   ? c - '0'
                        : c >= 'a' && c <= 'f' ? c - 'a' + 10
                        : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                               : -1;
            if (digit < 0) throw std::invalid_argument("emoji name \"" + spriteName + "\" is not hexadecimal");
            // For "1f", cp goes from 1 to 1 * 16 + 15 = 31.
            cp = cp * 16 + static_cast<char32_t>(digit);
        }
        // Encode knows only the number, so its error is replaced by one that gives the name and
        // part.
        try {
            out += engine::Utf8::Encode(cp);
        } catch (const std::invalid_argument&) {
            throw std::invalid_argument("emoji name \"" + spriteName + "\" names an invalid code point " + part);
        }
    }
    return out;
}

// Joins without a separator; one bad name fails the whole list.
std::string EmojiUtility::ToEmojiString(const std::vector<std::string>& spriteNames) {
    std::string out;
    for (const auto& name : spriteNames) out += ToEmoji(name);
    return out;
}
