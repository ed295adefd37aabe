#pragma once
#include <string>
#include <vector>

// Emoji picture names ("1f1ee-1f1f7") back into emoji text, for places where emojis travel as characters.
class EmojiUtility {
public:
    EmojiUtility() = delete;

    // Throws std::invalid_argument when a part is not hexadecimal or not a valid code point.
    static std::string ToEmoji(const std::string& spriteName);
    static std::string ToEmojiString(const std::vector<std::string>& spriteNames);
};
