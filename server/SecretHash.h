#pragma once

#include <string>
#include <string_view>

namespace server {

// How a device's backup secret is kept: a slow salted hash (PBKDF2-HMAC-SHA256), so a copy of the database
// gives no secret back and costs a guesser as much per try as it costs us per check.
// The text is "pbkdf2-sha256$ITERATIONS$SALT$HASH" (salt and hash in hexadecimal).
class SecretHash {
public:
    static constexpr int Iterations = 100'000;

    SecretHash() = delete;

    // A new hash of `secret` under a fresh random salt; throws std::runtime_error when OpenSSL fails.
    static std::string Make(std::string_view secret, int iterations = Iterations);
    // True when `stored` is a hash Make gave for `secret`; compared in constant time.
    static bool Matches(std::string_view secret, std::string_view stored);
};

} // namespace server
