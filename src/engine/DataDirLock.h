#pragma once
#include <filesystem>
#include <stdexcept>
#include <string>

namespace engine {

// Two copies of the game on one data directory would each save over the other's progress, so whoever works
// on the directory (the window, the headless driver, save export and import) holds this exclusive lock first.
// The kernel lets it go when the process ends, also by a kill.
class DataDirLock {
public:
    // Thrown when another process holds the lock.
    class Busy : public std::runtime_error {
    public:
        using std::runtime_error::runtime_error;
    };

    // Creates the directory when missing and takes the lock without waiting; throws Busy when it is held and
    // std::runtime_error when the lock file cannot be opened.
    explicit DataDirLock(const std::filesystem::path& dir);
    ~DataDirLock();
    DataDirLock(const DataDirLock&) = delete;
    DataDirLock& operator=(const DataDirLock&) = delete;

    static constexpr const char* FileName = "pendori.lock";

private:
    int fd_ = -1;
};

} // namespace engine
