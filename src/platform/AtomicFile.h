#pragma once
#include <filesystem>
#include <optional>
#include <string>

namespace platform {

// Small data files the desktop services keep beside the preferences (the billing sandbox's orders, pending
// notifications, the analytics cursor): a write replaces the whole file atomically and durably, so a crash
// leaves either the old or the new content, never a mix.
class AtomicFile {
public:
    AtomicFile() = delete;

    // The whole file; nothing when it does not exist. Throws std::runtime_error when it exists but cannot be read.
    static std::optional<std::string> Read(const std::filesystem::path& file);
    // Temporary file in the same directory, fsync, rename, fsync of the directory; throws std::runtime_error.
    static void Write(const std::filesystem::path& file, const std::string& bytes);
    // Moves a file that cannot be understood aside as <name>.corrupt-<n>, so it is kept and not overwritten;
    // returns the new name.
    static std::filesystem::path SetAside(const std::filesystem::path& file);
};

} // namespace platform
