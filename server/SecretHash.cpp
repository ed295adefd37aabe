/*
 * Turns a secret into a text that carries all that is needed to check it later. Make and Matches
 * both go through Derive, and Matches takes the salt and the iteration count from the stored text,
 * so hashes made with another count still match after the default changes.
 */
#include "SecretHash.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <stdexcept>
#include <vector>

namespace server {
namespace {

constexpr size_t kSaltBytes = 16;
constexpr size_t kHashBytes = 32;
constexpr std::string_view kScheme = "pbkdf2-sha256";

std::string Hex(const std::vector<unsigned char>& bytes) {
    static const char* digits = "0123456789abcdef";
    std::string out;
    for (unsigned char b : bytes) {
        out.push_back(digits[b >> 4]);
        out.push_back(digits[b & 15]);
    }
    return out;
}

// Reads only what Hex writes, pairs of lower-case digits. When it answers false, out may hold the
// bytes read so far.
bool FromHex(std::string_view text, std::vector<unsigned char>& out) {
    auto nibble = [](char c) { return c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1; };
    if (text.size() % 2) return false;
    out.clear();
    for (size_t i = 0; i < text.size(); i += 2) {
        int hi = nibble(text[i]), lo = nibble(text[i + 1]);
        if (hi < 0 || lo < 0) return false;
        out.push_back(static_cast<unsigned char>(hi * 16 + lo));
    }
    return true;
}

std::vector<unsigned char> Derive(std::string_view secret, const std::vector<unsigned char>& salt, int iterations) {
    std::vector<unsigned char> hash(kHashBytes);
    if (PKCS5_PBKDF2_HMAC(secret.data(), static_cast<int>(secret.size()), salt.data(), static_cast<int>(salt.size()),
                          iterations, EVP_sha256(), static_cast<int>(hash.size()), hash.data()) != 1)
        throw std::runtime_error("PBKDF2 failed");
    return hash;
}

} // namespace

std::string SecretHash::Make(std::string_view secret, int iterations) {
    std::vector<unsigned char> salt(kSaltBytes);
    if (RAND_bytes(salt.data(), static_cast<int>(salt.size())) != 1)
        throw std::runtime_error("the random source failed");
    return std::string(kScheme) + "$" + std::to_string(iterations) + "$" + Hex(salt) + "$" +
           Hex(Derive(secret, salt, iterations));
}

bool SecretHash::Matches(std::string_view secret, std::string_view stored) {
    // Cuts the next part off the front of stored. Parts that are missing come out empty, and an
    // empty hash fails the length check below.
    auto next = [&stored](std::string_view& part) {
        size_t end = stored.find('$');
        part = stored.substr(0, end);
        stored = end == std::string_view::npos ? std::string_view() : stored.substr(end + 1);
    };
    std::string_view scheme, rounds, saltText, hashText;
    next(scheme);
    next(rounds);
    next(saltText);
    next(hashText);
    // Seven digits at most keep the count within an int (9,999,999), so stoi cannot throw on a
    // damaged text.
    if (scheme != kScheme || rounds.empty() || rounds.size() > 7 ||
        rounds.find_first_not_of("0123456789") != std::string_view::npos)
        return false;
    std::vector<unsigned char> salt, hash;
    if (!FromHex(saltText, salt) || !FromHex(hashText, hash) || hash.size() != kHashBytes) return false;
    int iterations = std::stoi(std::string(rounds));
    if (iterations < 1) return false;
    std::vector<unsigned char> computed = Derive(secret, salt, iterations);
    // Reads kHashBytes from both sides, which the size check above and Derive guarantee.
    return CRYPTO_memcmp(computed.data(), hash.data(), kHashBytes) == 0;
}

} // namespace server
