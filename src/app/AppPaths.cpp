#include "app/AppPaths.h"

#include <cstdlib>

namespace fs = std::filesystem;

AppPaths AppPaths::ForExecutable(const fs::path& executable) {
    AppPaths p;
    fs::path bin = executable.parent_path();
    std::error_code ec;
    // The build tree keeps the program in <build>/src and stages the assets in <build>/assets; CMake's cache
    // beside them tells a build tree from an installed prefix that happens to hold an assets folder.
    fs::path build = bin.parent_path();
    if (fs::exists(build / "CMakeCache.txt", ec) && fs::is_directory(build / "assets", ec)) {
        p.buildTree = true;
        p.assets = build / "assets";
    } else {
        fs::path share = bin.parent_path() / "share";
        p.assets = share / "pendori";
        p.docs = share / "doc" / "pendori";
    }
    if (const char* env = std::getenv("PENDORI_ASSETS"); env && *env) p.assets = env;
    return p;
}

AppPaths AppPaths::ForThisProgram() {
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (ec) exe = fs::current_path(ec) / "pendori";
    return ForExecutable(exe);
}

std::string AppPaths::Problem(const fs::path& assets) {
    std::error_code ec;
    if (!fs::is_directory(assets, ec)) return assets.string() + " is not a folder";
    if (!fs::is_regular_file(assets / "settings.json", ec)) return "settings.json is missing";
    for (const char* type : {"Words", "Proverbs", "MoviesAndSeries"}) {
        fs::path first = assets / "Levels" / type / "Season1.json";
        if (!fs::is_regular_file(first, ec)) return "Levels/" + std::string(type) + "/Season1.json is missing";
    }
    return "";
}

std::string AppPaths::DocsPlace() const {
    return docs.empty() ? std::string("the docs/ folder of the source tree") : docs.string();
}
