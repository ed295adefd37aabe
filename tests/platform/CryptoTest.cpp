#include <gtest/gtest.h>
#include <openssl/evp.h>

#include <string>
#include <vector>

#include "platform/Crypto.h"

using platform::Crypto;
using platform::CryptoError;

namespace {

std::string Hex(std::span<const uint8_t> bytes) {
    static const char* digits = "0123456789abcdef";
    std::string out;
    for (uint8_t b : bytes) {
        out += digits[b >> 4];
        out += digits[b & 15];
    }
    return out;
}

Crypto::Bytes FromText(std::string_view text) { return {text.begin(), text.end()}; }

const std::string DefaultPassPhrase = "Kp4@Zt8!Wm3#Rv6$Qx2&";

Crypto::TripleDesKey DefaultKey() { return Crypto::Md5(DefaultPassPhrase); }

} // namespace

TEST(CryptoTest, Md5MatchesPublishedDigests) {
    struct Case {
        std::string input;
        std::string digest;
    };
    // RFC 1321 appendix A.5, and the game's default pass phrase from `printf '%s' "$PHRASE" | openssl md5`.
    const std::vector<Case> cases{
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
         "57edf4a22be3c955ac49da2e2107b67a"},
        {DefaultPassPhrase, "cb49a74e750978ce7723a030a3890720"},
    };
    for (const auto& c : cases) EXPECT_EQ(Hex(Crypto::Md5(c.input)), c.digest) << '"' << c.input << '"';
}

// Cipher texts made with the command-line tool, two-key EDE in ECB mode:
//   K=$(printf '%s' 'Kp4@Zt8!Wm3#Rv6$Qx2&' | openssl md5 -r | cut -d' ' -f1)   # cb49a74e750978ce7723a030a3890720
//   printf '%s' "$PLAIN" | openssl enc -des-ede -K $K -nosalt | xxd -p
// and the same again with three-key EDE and K3 = K1 (-des-ede3 -K ${K}cb49a74e750978ce) gives identical bytes.
TEST(CryptoTest, TripleDesMatchesOpenSslCommandLine) {
    struct Case {
        std::string plain;
        std::string cipherHex;
    };
    const std::vector<Case> cases{
        {"", "fe88a8269de06a79"},
        {"WordsLevel", "643c044d45302fc4ec5da49e76ca3298"},
        // A whole block of input is followed by a whole block of padding, the same block the empty text gives.
        {"ABCDEFGH", "f11d90af430ae732fe88a8269de06a79"},
    };
    for (const auto& c : cases) {
        const Crypto::Bytes cipher = Crypto::TripleDesEcbEncrypt(FromText(c.plain), DefaultKey());
        EXPECT_EQ(Hex(cipher), c.cipherHex) << '"' << c.plain << '"';
        EXPECT_EQ(Crypto::TripleDesEcbDecrypt(cipher, DefaultKey()), FromText(c.plain));
    }
}

TEST(CryptoTest, TripleDesCipherLengthIsNextWholeBlock) {
    for (std::size_t n = 0; n <= 33; ++n) {
        const Crypto::Bytes plain(n, 0xA5);
        const Crypto::Bytes cipher = Crypto::TripleDesEcbEncrypt(plain, DefaultKey());
        EXPECT_EQ(cipher.size(), 8 * (n / 8 + 1)) << n;
        EXPECT_EQ(Crypto::TripleDesEcbDecrypt(cipher, DefaultKey()), plain) << n;
    }
}

TEST(CryptoTest, TripleDesDecryptRefusesBadInput) {
    const Crypto::Bytes good = Crypto::TripleDesEcbEncrypt(FromText("WordsLevel"), DefaultKey());
    Crypto::Bytes lastByteChanged = good;
    lastByteChanged.back() ^= 1;
    struct Case {
        std::string name;
        Crypto::Bytes cipher;
        Crypto::TripleDesKey key;
    };
    const std::vector<Case> cases{
        {"empty", {}, DefaultKey()},
        {"not whole blocks", Crypto::Bytes(good.begin(), good.end() - 1), DefaultKey()},
        {"one byte", {0x41}, DefaultKey()},
        {"other pass phrase", good, Crypto::Md5("another pass phrase!")},
        {"damaged last block", lastByteChanged, DefaultKey()},
    };
    for (const auto& c : cases) {
        EXPECT_THROW(Crypto::TripleDesEcbDecrypt(c.cipher, c.key), CryptoError) << c.name;
    }
}

TEST(CryptoTest, Base64MatchesRfc4648Vectors) {
    struct Case {
        std::string plain;
        std::string encoded;
    };
    const std::vector<Case> cases{
        {"", ""},
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="},
        {"fooba", "Zm9vYmE="},
        {"foobar", "Zm9vYmFy"},
        // Both characters beyond the letters and digits.
        {"\xfb\xff\xbf", "+/+/"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Crypto::Base64Encode(FromText(c.plain)), c.encoded) << '"' << c.plain << '"';
        EXPECT_EQ(Crypto::Base64Decode(c.encoded), FromText(c.plain)) << c.encoded;
    }
}

// OpenSSL's own block encoder serves as the independent reference for every byte value in every position.
TEST(CryptoTest, Base64AgreesWithOpenSslForEveryByteValueAtEveryAlignment) {
    Crypto::Bytes all;
    for (int b = 0; b < 256; ++b) all.push_back(static_cast<uint8_t>(b));
    for (std::size_t start = 0; start < 3; ++start) {
        const Crypto::Bytes part(all.begin() + static_cast<long>(start), all.end());
        std::string reference((part.size() + 2) / 3 * 4 + 1, '\0');
        const int n = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(reference.data()), part.data(),
                                      static_cast<int>(part.size()));
        reference.resize(static_cast<std::size_t>(n));
        EXPECT_EQ(Crypto::Base64Encode(part), reference) << start;
        EXPECT_EQ(Crypto::Base64Decode(reference), part) << start;
    }
}

TEST(CryptoTest, Base64DecodeIsStrict) {
    const std::vector<std::string> refused{
        "Zg",                    // length not a multiple of 4
        "Zg=",                   // the same, padded short
        "Zm9vY",                 // one character over
        "Zg===",                 // too much padding
        "Z===",                  // padding where data must be
        "====",                  // padding only
        "=Zg=",                  // padding in front
        "Zm=v",                  // padding inside a group
        "Zg==Zg==",              // padding before the end
        "Zm9\n",                 // line break
        " Zm9",                  // space
        "Zm9-",                  // URL-safe alphabet
        "Zm9_",                  // URL-safe alphabet
        "Zm9\x80",               // byte outside ASCII
        std::string("Zm\0v", 4), // embedded zero byte
        "Zh==",                  // bits under the padding set ("Zg==" is the only spelling of "f")
        "Zm9=",                  // bits under the padding set ("Zm8=" is the only spelling of "fo")
    };
    for (const auto& text : refused) EXPECT_THROW(Crypto::Base64Decode(text), CryptoError) << '"' << text << '"';
}

// Stored texts of the protected preferences, made with
//   printf '%s' "$PLAIN" | openssl enc -des-ede -K cb49a74e750978ce7723a030a3890720 -nosalt -base64 -A
TEST(CryptoTest, EncipherTextMatchesOpenSslCommandLine) {
    struct Case {
        std::string plain;
        std::string stored;
    };
    const std::vector<Case> cases{
        {"", "/oioJp3gank="},
        {"1", "Dc6WkvdvTJg="},
        {"WordsLevel", "ZDwETUUwL8TsXaSedsoymA=="},
        {"سلام", "nWGIia8vqSj+iKgmneBqeQ=="},
        {"کاربر", "1kBYDXkSDT9AqS4GGb0Law=="},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Crypto::EncipherText(c.plain, DefaultPassPhrase), c.stored) << '"' << c.plain << '"';
        EXPECT_EQ(Crypto::DecipherText(c.stored, DefaultPassPhrase), c.plain) << c.stored;
    }
}

TEST(CryptoTest, DecipherTextRefusesWhatEncipherTextCannotHaveMade) {
    struct Case {
        std::string name;
        std::string stored;
        std::string passPhrase;
    };
    const std::vector<Case> cases{
        {"not Base64", "not base64!", DefaultPassPhrase},
        {"Base64 of a partial block", "AAAA", DefaultPassPhrase},
        {"Base64 of nine bytes", "AAAAAAAAAAAA", DefaultPassPhrase},
        {"written under another pass phrase", "ZDwETUUwL8TsXaSedsoymA==", "another pass phrase!"},
        {"empty text under another pass phrase", "/oioJp3gank=", "another pass phrase!"},
    };
    for (const auto& c : cases) {
        EXPECT_THROW(Crypto::DecipherText(c.stored, c.passPhrase), CryptoError) << c.name;
    }
    // Only the empty text stands for itself.
    EXPECT_EQ(Crypto::DecipherText("", DefaultPassPhrase), "");
}
