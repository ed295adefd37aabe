#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// What the player or a script asked for on the command line.
struct CommandLine {
    bool headless = false;
    bool help = false;
    bool version = false;
    bool offline = false;
    bool deliverNotifications = false; // show the due notifications and exit (the systemd user timer)
    std::filesystem::path dataDir;
    std::optional<uint64_t> seed;
    std::optional<std::string> now;
    std::string script; // "-" for standard input
    std::filesystem::path exportSave;
    std::filesystem::path importSave;
    std::vector<std::pair<std::string, std::string>> settings;
    std::string error;

    static CommandLine Parse(int argc, char** argv);
    // $XDG_DATA_HOME/pendori, or ~/.local/share/pendori.
    static std::filesystem::path DefaultDataDir();
    // The help text; docs says where the documentation is.
    static std::string Usage(const std::string& docs);
};
