/*
 * Reads a whole file into memory, replaces one through the engine's atomic writer, and renames a
 * damaged one out of the way.
 */
#include "platform/AtomicFile.h"

#include <fstream>
#include <iterator>
#include <stdexcept>
#include <system_error>

#include "engine/AtomicFile.h"

namespace platform {

std::optional<std::string> AtomicFile::Read(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in.is_open()) {
        std::error_code ec;
        // The stream does not tell why opening failed, so the file system is asked whether the
        // file is there.
        if (!std::filesystem::exists(file, ec)) return std::nullopt;
        throw std::runtime_error("cannot open " + file.string());
    }
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) throw std::runtime_error("cannot read " + file.string());
    return bytes;
}

void AtomicFile::Write(const std::filesystem::path& file, const std::string& bytes) {
    // A bare file name has an empty parent path, so the current directory stands in for it.
    std::filesystem::path dir = file.has_parent_path() ? file.parent_path() : std::filesystem::path(".");
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec) throw std::runtime_error("cannot create " + dir.string() + ": " + ec.message());
    // The last argument is the temporary name's prefix: "orders.json" gives ".orders.json.tmp-".
    engine::AtomicFile::Write(file, bytes, "." + file.filename().string() + ".tmp-");
}

std::filesystem::path AtomicFile::SetAside(const std::filesystem::path& file) {
    for (int n = 1;; ++n) {
        std::filesystem::path aside = file;
        aside += ".corrupt-" + std::to_string(n);
        std::error_code ec;
        // Takes the first free number, so with .corrupt-1 present the file becomes .corrupt-2; a
        // rename onto an existing name could replace the earlier copy.
        if (std::filesystem::exists(aside, ec)) continue;
        std::filesystem::rename(file, aside, ec);
        if (ec) throw std::runtime_error("cannot move " + file.string() + " aside: " + ec.message());
        return aside;
    }
}

} // namespace platform
