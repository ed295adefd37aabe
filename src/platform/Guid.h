#pragma once
#include <string>

namespace platform {

// Identifiers that must not repeat between installations, from the operating system's random source.
class Guid {
public:
    Guid() = delete;

    // A random (version 4, RFC 4122) GUID: 36 characters, lower-case hexadecimal in groups of 8-4-4-4-12.
    // Throws std::runtime_error when the random source fails.
    static std::string NewV4();
};

} // namespace platform
