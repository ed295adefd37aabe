#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace server {

// The checks every field the service stores must pass, in one place, so each endpoint refuses bad input the
// same way and nothing malformed reaches the database.
class TextRules {
public:
    static constexpr int MaxStars = 2147;    // completed levels 1,997 + the best timed score 150
    static constexpr int MaxNameLength = 32; // characters (code points)
    static constexpr size_t MaxSummaryBytes = 256;
    static constexpr size_t MaxCodeBytes = 64;
    static constexpr size_t MaxVersionBytes = 64;

    static bool IsUtf8(std::string_view text);
    // Lower-case GUID text, 8-4-4-4-12 hexadecimal digits.
    static bool IsPlayerId(std::string_view text);
    // Why the name cannot be shown on the leaderboard, or nothing when it can. "#" and ";" would break the rows of
    // the table answer for every player, so they are refused with the control characters.
    static std::optional<std::string_view> NameProblem(std::string_view name);
    // Stars as decimal digits within 0 to MaxStars.
    static std::optional<int> ParseStars(std::string_view text);
    // Free text bounded in bytes, without control characters other than tab.
    static bool IsBoundedText(std::string_view text, size_t maxBytes);
    static size_t CodePoints(std::string_view utf8);
};

} // namespace server
