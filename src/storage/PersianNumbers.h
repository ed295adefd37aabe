#pragma once
#include <string>

// Every number the player sees is written in Persian digits; this is the one place that turns them.
class PersianNumbers {
public:
    PersianNumbers() = delete;

    // The decimal text of value, a leading "-" kept, in Persian digits.
    static std::string ToPersianNumber(int value);
    // UTF-8 in and out: each ASCII digit becomes U+06F0..U+06F9 and every other character stays, so the text
    // keeps its number of characters (though not of bytes).
    static std::string ToPersianNumber(const std::string& value);
};
