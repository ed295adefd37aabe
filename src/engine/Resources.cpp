/*
 * Reads whole data files from under the assets directory and passes picture queries to an
 * installed callback.
 */
#include "engine/Resources.h"

#include <fstream>
#include <sstream>

namespace engine {

Resources::Resources(std::filesystem::path assetsDir) : dir_(std::move(assetsDir)) {}

std::optional<std::string> Resources::LoadText(const std::string& path) const {
    if (path.find("..") != std::string::npos) return {};
    // The order decides when several files exist: path.json wins over path.txt, and the bare path
    // comes last. A candidate that cannot be opened falls through to the next.
    for (const char* suffix : {".json", ".txt", ""}) {
        std::filesystem::path file = dir_ / (path + suffix);
        std::error_code ec;
        if (!std::filesystem::is_regular_file(file, ec)) continue;
        std::ifstream in(file, std::ios::binary);
        if (!in) continue;
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }
    return {};
}

bool Resources::HasPicture(const std::string& path) const { return pictures_ ? pictures_(path) : true; }

} // namespace engine
