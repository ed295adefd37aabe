#pragma once
#include <stdexcept>

namespace platform {

// Thrown when a cipher, digest or encoding step fails, so callers see one kind of failure whatever the cause.
class CryptoError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

} // namespace platform
