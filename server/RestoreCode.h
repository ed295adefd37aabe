#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace server {

// The code a player writes down to fetch a backup on another installation: eight random characters and a
// check character from 29 characters without look-alikes (no 0/O, 1/I/L, U/V), shown as "ABCD-EFGH-K".
// The check character is the sum of the values weighted 1 to 8, modulo 29: as 29 is prime and above every
// value, it catches every single wrong character and every swap of two neighbours (the check included), so a
// typo is known as one before a guess is spent on it.
class RestoreCode {
public:
    static constexpr std::string_view Alphabet = "23456789ABCDEFGHJKMNPQRSTWXYZ";
    static constexpr size_t RandomLength = 8;

    RestoreCode() = delete;

    // A new code from the operating system's random source, in its written form; throws std::runtime_error
    // when the random source fails.
    static std::string Generate();
    // The check character of `body` (characters of the alphabet only).
    static char CheckCharacter(std::string_view body);
    // The nine characters of a typed code (any case, spaces and dashes anywhere) when it is one whose check
    // character is right; nothing otherwise.
    static std::optional<std::string> Normalize(std::string_view typed);
    // "ABCDEFGHK" -> "ABCD-EFGH-K".
    static std::string Written(std::string_view nine);
};

} // namespace server
