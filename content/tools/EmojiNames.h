#pragma once
#include <string>

// Turns what an author wrote for one emoji (the character itself, or its name) into the picture name the
// game loads: the code points in lowercase hexadecimal (at least four digits) joined by "-", U+FE0F dropped.
class EmojiNames {
public:
    EmojiNames() = delete;

    struct Result {
        std::string name;
        std::string problem; // empty when the token is usable
    };

    static Result FromToken(const std::string& token);
};
