/*
 * Reads a token as hexadecimal code points or as the characters themselves, then checks each point
 * while building the name. The first unusable point ends the work with a problem and an empty
 * name.
 */
#include "EmojiNames.h"

#include <cstdio>
#include <regex>

#include "engine/Utf8.h"

EmojiNames::Result EmojiNames::FromToken(const std::string& token) {
    // The whole token must match, and each part needs two digits, so "5" is the character itself
    // while "23" is U+0023. Six digits at most keep stoul in range.
    static const std::regex written("[0-9A-Fa-f]{2,6}(-[0-9A-Fa-f]{2,6})*");
    std::u32string points;
    if (std::regex_match(token, written)) {
        std::size_t start = 0;
        while (start <= token.size()) {
            std::size_t dash = token.find('-', start);
            std::string part = token.substr(start, dash == std::string::npos ? std::string::npos : dash - start);
            points.push_back(static_cast<char32_t>(std::stoul(part, nullptr, 16)));
            if (dash == std::string::npos) break;
            start = dash + 1;
        }
    } else {
        points = engine::Utf8::Decode(token);
    }
    Result r;
    for (char32_t cp : points) {
        if (cp == 0xFE0F) continue;
        char hex[16];
        std::snprintf(hex, sizeof hex, "U+%04X", static_cast<unsigned>(cp));
        if (cp == 0x200D) return {"", "\"" + token + "\" is a ZWJ sequence; use a single emoji"};
        if (cp >= 0x1F3FB && cp <= 0x1F3FF) return {"", "\"" + token + "\" has a skin-tone modifier; leave it out"};
        // The ASCII characters let through are the bases of keycap emojis.
        if (cp < 0x80 && !(cp == '#' || cp == '*' || (cp >= '0' && cp <= '9')))
            return {"", "\"" + token + "\" is not an emoji (" + hex + ")"};
        // The hexadecimal form can spell impossible values such as d800 or 110000.
        if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return {"", "\"" + token + "\" is not a valid code point"};
        // Padding makes "#" into 0023.
        std::snprintf(hex, sizeof hex, "%04x", static_cast<unsigned>(cp));
        r.name += (r.name.empty() ? "" : "-") + std::string(hex);
    }
    if (r.name.empty()) return {"", "\"" + token + "\" holds no emoji"};
    return r;
}
