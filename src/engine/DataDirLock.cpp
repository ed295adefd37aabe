#include "engine/DataDirLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <system_error>

namespace engine {

namespace {

std::string ErrnoText(int error) { return std::system_category().message(error); }

// The holder writes its process id into the file, so the refusal can say which process to look for.
std::string HolderOf(int fd) {
    char text[32] = {};
    ssize_t n = ::pread(fd, text, sizeof text - 1, 0);
    std::string pid = n > 0 ? std::string(text, static_cast<std::size_t>(n)) : std::string();
    while (!pid.empty() && (pid.back() == '\n' || pid.back() == ' ')) pid.pop_back();
    return pid;
}

} // namespace

DataDirLock::DataDirLock(const std::filesystem::path& dir) {
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec) throw std::runtime_error("cannot create data directory " + dir.string() + ": " + ec.message());
    const std::filesystem::path file = dir / FileName;
    fd_ = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd_ < 0 && (errno == EROFS || errno == EACCES || errno == EPERM || errno == ENOSPC || errno == EDQUOT)) {
        // A directory that takes no writes (read-only, full) still gets its lock, so the game starts and tells
        // the player that saving fails: on the lock file when it is there, else on the directory itself, which
        // every other start on it then also falls back to.
        fd_ = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd_ < 0) fd_ = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    }
    if (fd_ < 0) throw std::runtime_error("cannot open the lock file " + file.string() + ": " + ErrnoText(errno));
    while (::flock(fd_, LOCK_EX | LOCK_NB) != 0) {
        if (errno == EINTR) continue;
        const int error = errno;
        const std::string holder = error == EWOULDBLOCK ? HolderOf(fd_) : std::string();
        ::close(fd_);
        fd_ = -1;
        if (error == EWOULDBLOCK)
            throw Busy("the game is already running on the data directory " + dir.string() +
                       (holder.empty() ? "" : " (process " + holder + ")") + "; close it first");
        throw std::runtime_error("cannot lock the data directory " + dir.string() + ": " + ErrnoText(error));
    }
    const std::string pid = std::to_string(::getpid()) + "\n";
    if (::ftruncate(fd_, 0) == 0) {
        // The id only helps the message of a second start; failing to write it changes nothing else.
        (void)!::pwrite(fd_, pid.data(), pid.size(), 0);
    }
}

DataDirLock::~DataDirLock() {
    if (fd_ >= 0) ::close(fd_);
}

} // namespace engine
