/*
 * Makes and reads codes in which each character counts as its position in the alphabet. Generate
 * draws the random part, adds CheckCharacter's answer and lets Written set the dashes; Normalize
 * strips what a person typed and computes the check again with the same function.
 */
#include "RestoreCode.h"

#include <openssl/rand.h>

#include <array>
#include <stdexcept>

namespace server {
namespace {

constexpr int kBase = static_cast<int>(RestoreCode::Alphabet.size());

int ValueOf(char c) {
    size_t at = RestoreCode::Alphabet.find(c);
    return at == std::string_view::npos ? -1 : static_cast<int>(at);
}

} // namespace

char RestoreCode::CheckCharacter(std::string_view body) {
    int sum = 0;
    // Weights start at 1, so the first character counts too: "23456789" has the values 0 to 7, the
    // sum is 168, and 168 % 29 = 23 gives 'S'.
    for (size_t i = 0; i < body.size(); ++i) sum += static_cast<int>(i + 1) * ValueOf(body[i]);
    return Alphabet[static_cast<size_t>(sum % kBase)];
}

std::string RestoreCode::Generate() {
    std::string body;
    while (body.size() < RandomLength) {
        std::array<unsigned char, 16> bytes{};
        if (RAND_bytes(bytes.data(), static_cast<int>(bytes.size())) != 1)
            throw std::runtime_error("the random source failed");
        for (unsigned char b : bytes) {
            // 232 = 8 * 29: bytes from it on are dropped so every character is equally likely.
            if (b < 232 && body.size() < RandomLength) body.push_back(Alphabet[b % kBase]);
        }
    }
    return Written(body + CheckCharacter(body));
}

std::optional<std::string> RestoreCode::Normalize(std::string_view typed) {
    std::string code;
    for (char c : typed) {
        if (c == ' ' || c == '-' || c == '\t') continue;
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
        // Stops at a tenth character, so a long text is not collected first.
        if (ValueOf(c) < 0 || code.size() > RandomLength) return std::nullopt;
        code.push_back(c);
    }
    if (code.size() != RandomLength + 1) return std::nullopt;
    if (CheckCharacter(std::string_view(code).substr(0, RandomLength)) != code.back()) return std::nullopt;
    return code;
}

std::string RestoreCode::Written(std::string_view nine) {
    std::string out(nine.substr(0, 4));
    out += '-';
    out += nine.substr(4, 4);
    out += '-';
    out += nine.substr(8);
    return out;
}

} // namespace server
