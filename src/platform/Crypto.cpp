/*
 * Wraps OpenSSL's digests and Triple DES, adds a strict Base64 codec, and combines them into text
 * enciphering. A pass phrase becomes a key through MD5; plain text is encrypted and then
 * Base64-encoded, and deciphering runs the same steps backwards. Failures surface as CryptoError,
 * with OpenSSL's queued reasons attached when the library reported them.
 */
#include "platform/Crypto.h"

#include <openssl/err.h>
#include <openssl/evp.h>

#include <memory>

namespace platform {

namespace {

constexpr std::size_t DesBlock = 8;

// OpenSSL keeps its reasons on a per-thread queue; draining it keeps one failure from leaking into the next.
std::string OpenSslReason() {
    std::string reason;
    // ERR_get_error removes the oldest entry and returns 0 once the queue is empty, so the reasons
    // are joined oldest first.
    while (unsigned long code = ERR_get_error()) {
        char text[256];
        ERR_error_string_n(code, text, sizeof text);
        if (!reason.empty()) reason += "; ";
        reason += text;
    }
    return reason.empty() ? "no reason given" : reason;
}

[[noreturn]] void Fail(const std::string& what) { throw CryptoError(what + " (" + OpenSslReason() + ")"); }

// These deleters let unique_ptr release the OpenSSL objects on every way out, including when Fail
// throws.
struct CipherFree {
    void operator()(EVP_CIPHER* c) const { EVP_CIPHER_free(c); }
};
struct CipherCtxFree {
    void operator()(EVP_CIPHER_CTX* c) const { EVP_CIPHER_CTX_free(c); }
};
struct MdFree {
    void operator()(EVP_MD* m) const { EVP_MD_free(m); }
};

// Two-key Triple DES ECB is served by OpenSSL 3's default provider; only single DES moved to the legacy one.
Crypto::Bytes RunTripleDes(std::span<const uint8_t> in, const Crypto::TripleDesKey& key, bool encrypt) {
    const char* direction = encrypt ? "Triple DES encryption" : "Triple DES decryption";
    // Fetching walks the providers' tables, so it is done once; a fetched cipher is safe to share.
    static const std::unique_ptr<EVP_CIPHER, CipherFree> cipher(EVP_CIPHER_fetch(nullptr, "DES-EDE-ECB", nullptr));
    if (!cipher) Fail(std::string(direction) + ": DES-EDE-ECB is not available from the loaded OpenSSL providers");
    std::unique_ptr<EVP_CIPHER_CTX, CipherCtxFree> ctx(EVP_CIPHER_CTX_new());
    if (!ctx) Fail(std::string(direction) + ": cannot make a cipher context");
    // ECB takes no initialisation vector, hence the null after the key. OpenSSL reads the key's
    // length from the cipher, not from the argument, so the array must hold the full 16 bytes.
    if (EVP_CipherInit_ex2(ctx.get(), cipher.get(), key.data(), nullptr, encrypt ? 1 : 0, nullptr) != 1)
        Fail(std::string(direction) + ": cannot set up the cipher");
    if (EVP_CIPHER_CTX_set_padding(ctx.get(), 1) != 1) Fail(std::string(direction) + ": cannot turn on padding");

    // Padding adds 1 to 8 bytes when encrypting, so 5 bytes become 8 and 8 become 16; one spare
    // block covers both cases and the room OpenSSL may need when decrypting.
    Crypto::Bytes out(in.size() + DesBlock);
    int written = 0;
    if (EVP_CipherUpdate(ctx.get(), out.data(), &written, in.data(), static_cast<int>(in.size())) != 1)
        Fail(std::string(direction) + " failed");
    int last = 0;
    // The final call writes after what the update produced. Encrypting, it emits the padded last
    // block; decrypting, it checks and strips the padding, which is why a wrong key shows up here
    // and not in the update.
    if (EVP_CipherFinal_ex(ctx.get(), out.data() + written, &last) != 1) {
        if (!encrypt) Fail("Triple DES decryption: the padding does not check out (wrong key or damaged text)");
        Fail(std::string(direction) + " failed to finish");
    }
    // Cuts the buffer to the bytes really produced; without this the spare room would end up in
    // the result as zeros.
    out.resize(static_cast<std::size_t>(written) + static_cast<std::size_t>(last));
    return out;
}

constexpr char Alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// The inverse of Alphabet: 'A' is 0, 'a' is 26, '0' is 52. The padding sign '=' also gives -1, so
// the decoder must not look up genuine padding here.
int Base64Value(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}

} // namespace

Crypto::Md5Digest Crypto::Md5(std::string_view data) {
    // Fetched on each call and released at the end of scope, unlike the cipher that RunTripleDes
    // keeps.
    std::unique_ptr<EVP_MD, MdFree> md(EVP_MD_fetch(nullptr, "MD5", nullptr));
    if (!md) Fail("MD5 is not available from the loaded OpenSSL providers");
    Md5Digest digest{};
    unsigned int size = 0;
    if (EVP_Digest(data.data(), data.size(), digest.data(), &size, md.get(), nullptr) != 1 || size != digest.size())
        Fail("MD5 digest failed");
    return digest;
}

std::string Crypto::Sha256Hex(std::string_view data) {
    std::unique_ptr<EVP_MD, MdFree> md(EVP_MD_fetch(nullptr, "SHA256", nullptr));
    if (!md) Fail("SHA-256 is not available from the loaded OpenSSL providers");
    std::array<uint8_t, 32> digest{};
    unsigned int size = 0;
    if (EVP_Digest(data.data(), data.size(), digest.data(), &size, md.get(), nullptr) != 1 || size != digest.size())
        Fail("SHA-256 digest failed");
    static constexpr char Hex[] = "0123456789abcdef";
    std::string out;
    for (uint8_t b : digest) {
        // High half first, so the byte 0x4B becomes "4b".
        out += Hex[b >> 4];
        out += Hex[b & 15];
    }
    return out;
}

Crypto::Bytes Crypto::TripleDesEcbEncrypt(std::span<const uint8_t> plain, const TripleDesKey& key) {
    // OpenSSL takes lengths as int. Keeping one block below the limit lets both the input length
    // and the padded output length fit.
    if (plain.size() > static_cast<std::size_t>(INT32_MAX) - DesBlock)
        throw CryptoError("Triple DES encryption: input of " + std::to_string(plain.size()) + " bytes is too long");
    return RunTripleDes(plain, key, true);
}

Crypto::Bytes Crypto::TripleDesEcbDecrypt(std::span<const uint8_t> cipher, const TripleDesKey& key) {
    // Padded ciphertext has at least one block and only whole ones, so other lengths are refused
    // before OpenSSL is called.
    if (cipher.empty() || cipher.size() % DesBlock != 0)
        throw CryptoError("Triple DES decryption: " + std::to_string(cipher.size()) +
                          " bytes is not a whole number of 8-byte blocks");
    if (cipher.size() > static_cast<std::size_t>(INT32_MAX) - DesBlock)
        throw CryptoError("Triple DES decryption: input of " + std::to_string(cipher.size()) + " bytes is too long");
    return RunTripleDes(cipher, key, false);
}

std::string Crypto::Base64Encode(std::span<const uint8_t> data) {
    std::string out;
    // Four characters for each started group of three bytes: 4 bytes give (4 + 2) / 3 * 4 = 8.
    out.reserve((data.size() + 2) / 3 * 4);
    std::size_t i = 0;
    for (; i + 3 <= data.size(); i += 3) {
        // Three bytes are packed into 24 bits and cut into four 6-bit indexes: "Man" is 0x4D616E,
        // giving 19, 22, 5, 46, which is "TWFu".
        uint32_t v = (uint32_t{data[i]} << 16) | (uint32_t{data[i + 1]} << 8) | data[i + 2];
        out += Alphabet[(v >> 18) & 63];
        out += Alphabet[(v >> 12) & 63];
        out += Alphabet[(v >> 6) & 63];
        out += Alphabet[v & 63];
    }
    std::size_t rest = data.size() - i;
    // A leftover byte fills two characters and two bytes fill three, with zero bits below and '='
    // up to four: "M" becomes "TQ==" and "Ma" becomes "TWE=". With nothing left over, neither
    // branch runs.
    if (rest == 1) {
        uint32_t v = uint32_t{data[i]} << 16;
        out += Alphabet[(v >> 18) & 63];
        out += Alphabet[(v >> 12) & 63];
        out += "==";
    } else if (rest == 2) {
        uint32_t v = (uint32_t{data[i]} << 16) | (uint32_t{data[i + 1]} << 8);
        out += Alphabet[(v >> 18) & 63];
        out += Alphabet[(v >> 12) & 63];
        out += Alphabet[(v >> 6) & 63];
        out += '=';
    }
    return out;
}

Crypto::Bytes Crypto::Base64Decode(std::string_view text) {
    if (text.size() % 4 != 0)
        throw CryptoError("Base64: length " + std::to_string(text.size()) + " is not a multiple of 4");
    std::size_t padding = 0;
    // Only the last two characters can count as padding. An '=' anywhere earlier is treated as
    // data and rejected as outside the alphabet.
    if (!text.empty() && text.back() == '=') padding = text.size() >= 2 && text[text.size() - 2] == '=' ? 2 : 1;

    Bytes out;
    out.reserve(text.size() / 4 * 3);
    const std::size_t dataChars = text.size() - padding;
    for (std::size_t i = 0; i < text.size(); i += 4) {
        uint32_t v = 0;
        for (std::size_t j = 0; j < 4; ++j) {
            const std::size_t at = i + j;
            int sextet = 0;
            // Padding positions skip the lookup and add six zero bits, so each group still shifts
            // in a full 24 bits.
            if (at < dataChars) {
                sextet = Base64Value(text[at]);
                if (sextet < 0)
                    throw CryptoError("Base64: character " + std::to_string(static_cast<unsigned char>(text[at])) +
                                      " at " + std::to_string(at) + " is not in the alphabet");
            }
            v = (v << 6) | static_cast<uint32_t>(sextet);
        }
        const bool lastGroup = i + 4 == text.size();
        // The final group loses one byte per padding sign: "TWE=" builds 0x4D6100 and yields two
        // bytes, 0x4D and 0x61.
        const std::size_t bytes = lastGroup ? 3 - padding : 3;
        // Bits that no output byte carries must be zero, so each byte sequence has one accepted
        // spelling: "TWF=" builds 0x4D6140 and is refused because its low byte is 0x40.
        if (lastGroup && padding == 1 && (v & 0xFF) != 0) throw CryptoError("Base64: bits under the padding are set");
        if (lastGroup && padding == 2 && (v & 0xFFFF) != 0) throw CryptoError("Base64: bits under the padding are set");
        // Shifts of 16, 8 and 0 bring out the bytes in order; the cast drops the higher bits.
        for (std::size_t b = 0; b < bytes; ++b) out.push_back(static_cast<uint8_t>(v >> (16 - 8 * b)));
    }
    return out;
}

std::string Crypto::EncipherText(std::string_view plain, std::string_view passPhrase) {
    return EncipherText(plain, DeriveTextKey(passPhrase));
}

std::string Crypto::DecipherText(std::string_view stored, std::string_view passPhrase) {
    // Empty text returns before the key is derived.
    if (stored.empty()) return {};
    return DecipherText(stored, DeriveTextKey(passPhrase));
}

// An MD5 digest is 16 bytes, exactly the two 8-byte keys that two-key Triple DES needs. Changing
// this derivation would make texts enciphered earlier undecipherable.
Crypto::TripleDesKey Crypto::DeriveTextKey(std::string_view passPhrase) { return Md5(passPhrase); }

std::string Crypto::EncipherText(std::string_view plain, const TripleDesKey& key) {
    const auto* bytes = reinterpret_cast<const uint8_t*>(plain.data());
    return Base64Encode(TripleDesEcbEncrypt({bytes, plain.size()}, key));
}

std::string Crypto::DecipherText(std::string_view stored, const TripleDesKey& key) {
    // Empty stored text means an empty result; without this exit the block-length check in
    // TripleDesEcbDecrypt would throw. Other malformed input does throw, from the Base64, length
    // or padding check.
    if (stored.empty()) return {};
    const Bytes cipher = Base64Decode(stored);
    const Bytes plain = TripleDesEcbDecrypt(cipher, key);
    return {plain.begin(), plain.end()};
}

} // namespace platform
