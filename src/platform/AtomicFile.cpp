#include "platform/AtomicFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <system_error>

namespace platform {

namespace {

std::string Why(const std::string& what, const std::filesystem::path& file, int error) {
    return what + " " + file.string() + ": " + std::system_category().message(error);
}

} // namespace

std::optional<std::string> AtomicFile::Read(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in.is_open()) {
        std::error_code ec;
        if (!std::filesystem::exists(file, ec)) return std::nullopt;
        throw std::runtime_error("cannot open " + file.string());
    }
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) throw std::runtime_error("cannot read " + file.string());
    return bytes;
}

void AtomicFile::Write(const std::filesystem::path& file, const std::string& bytes) {
    std::filesystem::path dir = file.has_parent_path() ? file.parent_path() : std::filesystem::path(".");
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec) throw std::runtime_error("cannot create " + dir.string() + ": " + ec.message());
    std::string temp = (dir / ("." + file.filename().string() + ".tmp-XXXXXX")).string();
    int fd = ::mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0) throw std::runtime_error(Why("cannot make a temporary file for", file, errno));
    const char* at = bytes.data();
    std::size_t left = bytes.size();
    int error = 0;
    while (left > 0 && error == 0) {
        ssize_t n = ::write(fd, at, left);
        if (n < 0) {
            if (errno != EINTR) error = errno;
            continue;
        }
        at += n;
        left -= static_cast<std::size_t>(n);
    }
    if (error == 0 && ::fsync(fd) != 0) error = errno;
    if (::close(fd) != 0 && error == 0) error = errno;
    if (error == 0 && ::rename(temp.c_str(), file.c_str()) != 0) error = errno;
    if (error != 0) {
        ::unlink(temp.c_str());
        throw std::runtime_error(Why("cannot write", file, error));
    }
    int dirFd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd >= 0) {
        int rc = ::fsync(dirFd);
        error = errno;
        ::close(dirFd);
        if (rc != 0) throw std::runtime_error(Why("wrote but could not make durable", file, error));
    }
}

std::filesystem::path AtomicFile::SetAside(const std::filesystem::path& file) {
    for (int n = 1;; ++n) {
        std::filesystem::path aside = file;
        aside += ".corrupt-" + std::to_string(n);
        std::error_code ec;
        if (std::filesystem::exists(aside, ec)) continue;
        std::filesystem::rename(file, aside, ec);
        if (ec) throw std::runtime_error("cannot move " + file.string() + " aside: " + ec.message());
        return aside;
    }
}

} // namespace platform
