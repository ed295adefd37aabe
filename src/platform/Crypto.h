#pragma once
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/CryptoError.h"

namespace platform {

// The one door from the game to OpenSSL's primitives, so no game code includes OpenSSL itself.
class Crypto {
public:
    using Bytes = std::vector<uint8_t>;
    using Md5Digest = std::array<uint8_t, 16>;
    // Two-key Triple DES: K1 is the first half, K2 the second, and K3 repeats K1.
    using TripleDesKey = std::array<uint8_t, 16>;

    Crypto() = delete;

    static Md5Digest Md5(std::string_view data);
    // The SHA-256 digest of data as 64 lower-case hexadecimal digits.
    static std::string Sha256Hex(std::string_view data);

    // ECB with PKCS#7 padding: always at least one block out, a whole block of padding for whole-block input.
    static Bytes TripleDesEcbEncrypt(std::span<const uint8_t> plain, const TripleDesKey& key);
    // Rejects input that is empty or not whole blocks, and padding that does not check out.
    static Bytes TripleDesEcbDecrypt(std::span<const uint8_t> cipher, const TripleDesKey& key);

    // RFC 4648 standard alphabet with "=" padding and no line breaks.
    static std::string Base64Encode(std::span<const uint8_t> data);
    // Strict: any character outside the alphabet, a length not a multiple of 4, misplaced "=" or non-zero
    // bits under the padding is refused, so every accepted text is the one Base64Encode would give.
    static Bytes Base64Decode(std::string_view text);

    // The text form the protected preferences keep: Base64 of the Triple DES cipher of the UTF-8 bytes,
    // keyed by the MD5 of the pass phrase. Equal texts give equal results, so it can also hide key names.
    static std::string EncipherText(std::string_view plain, std::string_view passPhrase);
    // The inverse; the empty text stands for itself. Anything else that is not a text EncipherText made under
    // this pass phrase throws CryptoError.
    static std::string DecipherText(std::string_view stored, std::string_view passPhrase);
    // The same with the key derived once (the MD5 of the pass phrase), for callers that keep it.
    static TripleDesKey DeriveTextKey(std::string_view passPhrase);
    static std::string EncipherText(std::string_view plain, const TripleDesKey& key);
    static std::string DecipherText(std::string_view stored, const TripleDesKey& key);
};

} // namespace platform
