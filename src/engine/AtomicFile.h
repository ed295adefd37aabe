#pragma once
#include <filesystem>
#include <string>

namespace engine {

// Replacing a file so that a crash or a kill leaves either the old file or the new one whole, never half of
// one: the bytes go to a temporary file beside it, which is made durable and renamed over it.
class AtomicFile {
public:
    AtomicFile() = delete;

    // The temporary file is named tempPrefix followed by six random characters, in target's directory, and
    // is removed again on failure; throws std::runtime_error naming target. Makes two fsync calls.
    static void Write(const std::filesystem::path& target, const std::string& bytes, const std::string& tempPrefix);
    static constexpr int SyncsPerWrite = 2;

    // Writes bytes to a new file named base, or base-1, base-2 ... when that exists, never replacing one;
    // returns the name taken.
    static std::filesystem::path WriteNew(const std::filesystem::path& base, const std::string& bytes,
                                          const std::string& tempPrefix);
    // Moves from to to only when to does not exist yet; errno tells why not.
    static bool RenameNoReplace(const std::filesystem::path& from, const std::filesystem::path& to);
};

} // namespace engine
