/*
 * Writes files by way of a synced temporary file that takes its final name only when complete.
 * Write renames it over the target and then syncs the directory; WriteNew tries numbered names
 * until one is free. Failures inside the helpers carry errno as system_error and reach the caller
 * as runtime_error with the path.
 */
#include "engine/AtomicFile.h"

#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <unistd.h>

#include <cerrno>
#include <stdexcept>
#include <system_error>

namespace engine {

namespace {

std::filesystem::path DirectoryOf(const std::filesystem::path& file) {
    // A bare file name has an empty parent path, which cannot be opened as a directory.
    return file.has_parent_path() ? file.parent_path() : std::filesystem::path(".");
}

void WriteAll(int fd, const std::string& bytes) {
    const char* at = bytes.data();
    std::size_t left = bytes.size();
    while (left > 0) {
        ssize_t n = ::write(fd, at, left);
        if (n < 0) {
            // A signal came before any byte was written, so the same piece is tried again.
            if (errno == EINTR) continue;
            throw std::system_error(errno, std::system_category(), "write");
        }
        // write may take fewer bytes than asked: if 4096 of 10000 are taken, the loop goes on with
        // the other 5904.
        at += n;
        left -= static_cast<std::size_t>(n);
    }
}

void SyncDirectory(const std::filesystem::path& dir) {
    int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) throw std::system_error(errno, std::system_category(), "open directory");
    int rc = ::fsync(fd);
    // Saved first because close may overwrite errno.
    int error = errno;
    ::close(fd);
    if (rc != 0) throw std::system_error(error, std::system_category(), "fsync directory");
}

// A durable temporary file holding bytes; its name.
std::string DurableTemporary(const std::filesystem::path& dir, const std::string& bytes, const std::string& tempPrefix,
                             const std::filesystem::path& target) {
    // Placed beside the target because rename cannot cross file systems.
    std::string temp = (dir / (tempPrefix + "XXXXXX")).string();
    // Fills in the X characters within temp itself and creates the file for its owner only; the
    // rename keeps that mode.
    int fd = ::mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0)
        throw std::runtime_error("cannot write " + target.string() + ": cannot make a temporary file in " +
                                 dir.string() + ": " + std::system_category().message(errno));
    try {
        WriteAll(fd, bytes);
        if (::fsync(fd) != 0) throw std::system_error(errno, std::system_category(), "fsync");
        int rc = ::close(fd);
        // Cleared before the result is checked, so the handler does not close the descriptor a
        // second time.
        fd = -1;
        if (rc != 0) throw std::system_error(errno, std::system_category(), "close");
    } catch (const std::system_error& e) {
        if (fd >= 0) ::close(fd);
        ::unlink(temp.c_str());
        throw std::runtime_error("cannot write " + target.string() + ": " + e.what());
    }
    return temp;
}

} // namespace

void AtomicFile::Write(const std::filesystem::path& target, const std::string& bytes, const std::string& tempPrefix) {
    const std::filesystem::path dir = DirectoryOf(target);
    const std::string temp = DurableTemporary(dir, bytes, tempPrefix, target);
    if (::rename(temp.c_str(), target.c_str()) != 0) {
        const std::string error = std::system_category().message(errno);
        ::unlink(temp.c_str());
        throw std::runtime_error("cannot write " + target.string() + ": rename: " + error);
    }
    try {
        // The rename is a change to the directory, so it may not survive a power loss until the
        // directory is synced.
        SyncDirectory(dir);
    } catch (const std::system_error& e) {
        throw std::runtime_error(target.string() + " was replaced but not made durable: " + e.what());
    }
}

std::filesystem::path AtomicFile::WriteNew(const std::filesystem::path& base, const std::string& bytes,
                                           const std::string& tempPrefix) {
    const std::string temp = DurableTemporary(DirectoryOf(base), bytes, tempPrefix, base);
    for (int counter = 0;; ++counter) {
        std::filesystem::path target =
            counter == 0 ? base : std::filesystem::path(base.string() + "-" + std::to_string(counter));
        // Testing and renaming are one step, so a file created by another process in between is
        // not replaced. With "save" and "save-1" taken, the result is "save-2".
        if (RenameNoReplace(temp, target)) return target;
        if (errno != EEXIST) {
            const std::string error = std::system_category().message(errno);
            ::unlink(temp.c_str());
            throw std::runtime_error("cannot write " + base.string() + ": " + error);
        }
    }
}

bool AtomicFile::RenameNoReplace(const std::filesystem::path& from, const std::filesystem::path& to) {
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
    // Other errors, EEXIST among them, return with errno untouched, which WriteNew relies on to
    // try the next name.
    if (errno != EINVAL && errno != ENOSYS) return false;
    // Some file systems cannot rename without replacing; a hard link gives the same guarantee.
    if (::link(from.c_str(), to.c_str()) != 0) return false;
    ::unlink(from.c_str());
    return true;
}

} // namespace engine
