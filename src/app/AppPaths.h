#pragma once
#include <filesystem>
#include <string>
#include <vector>

// Where the program finds its own files: beside an installed binary (<prefix>/bin/pendori reads
// <prefix>/share/pendori and documents itself in <prefix>/share/doc/pendori), or, when it runs from the build
// tree it was built in, that tree's staged assets. No path of the build machine is compiled in, so an installed
// copy works from any folder and a moved build tree still finds itself.
class AppPaths {
public:
    std::filesystem::path assets;
    std::filesystem::path docs; // empty in the build tree: the documentation is the source tree's docs/
    bool buildTree = false;

    // For a program at this path; PENDORI_ASSETS, when set, names the assets folder instead.
    static AppPaths ForExecutable(const std::filesystem::path& executable);
    // For the running program (/proc/self/exe).
    static AppPaths ForThisProgram();
    // Where the documentation is, in words for the help text.
    std::string DocsPlace() const;

    // Why the folder cannot serve as the game's assets (the settings or a level type's first season is
    // missing); empty when it can.
    static std::string Problem(const std::filesystem::path& assets);
};
