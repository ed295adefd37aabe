// Any text found under a protected preference name must decipher or throw, never crash; and because the Base64
// reading is strict and the padding checked, an accepted text is the only one that enciphers back to its plain.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/Crypto.h"

namespace {
constexpr std::string_view PassPhrase = "Kp4@Zt8!Wm3#Rv6$Qx2&";
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    try {
        const std::string plain = platform::Crypto::DecipherText(input, PassPhrase);
        if (!input.empty() && platform::Crypto::EncipherText(plain, PassPhrase) != input) std::abort();
    } catch (const platform::CryptoError&) {
    }
    const std::string stored = platform::Crypto::EncipherText(input, PassPhrase);
    if (platform::Crypto::DecipherText(stored, PassPhrase) != input) std::abort();
    return 0;
}
