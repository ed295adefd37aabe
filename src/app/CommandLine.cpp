#include "app/CommandLine.h"

#include <cstdlib>

CommandLine CommandLine::Parse(int argc, char** argv) {
    CommandLine c;
    auto need = [&](int& i, const std::string& flag) -> std::optional<std::string> {
        if (i + 1 >= argc) {
            c.error = flag + " needs a value";
            return {};
        }
        return std::string(argv[++i]);
    };
    for (int i = 1; i < argc && c.error.empty(); ++i) {
        std::string a = argv[i];
        if (a == "--headless") {
            c.headless = true;
        } else if (a == "--offline") {
            c.offline = true;
        } else if (a == "--deliver-notifications") {
            c.deliverNotifications = true;
        } else if (a == "-h" || a == "--help") {
            c.help = true;
        } else if (a == "--data-dir") {
            if (auto v = need(i, a)) c.dataDir = *v;
        } else if (a == "--seed") {
            if (auto v = need(i, a)) {
                char* end = nullptr;
                unsigned long long n = std::strtoull(v->c_str(), &end, 10);
                if (v->empty() || *end) {
                    c.error = "--seed needs a whole number, not \"" + *v + "\"";
                } else {
                    c.seed = n;
                }
            }
        } else if (a == "--now") {
            if (auto v = need(i, a)) c.now = *v;
        } else if (a == "--script") {
            if (auto v = need(i, a)) c.script = *v;
        } else if (a == "--export-save") {
            if (auto v = need(i, a)) c.exportSave = *v;
        } else if (a == "--import-save") {
            if (auto v = need(i, a)) c.importSave = *v;
        } else if (a == "--set") {
            if (auto v = need(i, a)) {
                auto eq = v->find('=');
                if (eq == std::string::npos || eq == 0) {
                    c.error = "--set needs KEY=VALUE";
                } else {
                    c.settings.emplace_back(v->substr(0, eq), v->substr(eq + 1));
                }
            }
        } else {
            c.error = "unknown option " + a;
        }
    }
    if (c.dataDir.empty()) c.dataDir = DefaultDataDir();
    if (!c.script.empty() && !c.headless) c.error = "--script needs --headless";
    if (!c.exportSave.empty() + !c.importSave.empty() + c.headless + c.deliverNotifications > 1)
        c.error = "--export-save, --import-save, --deliver-notifications and --headless go one at a time";
    return c;
}

std::filesystem::path CommandLine::DefaultDataDir() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::filesystem::path(xdg) / "pendori";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".local" / "share" / "pendori";
    return std::filesystem::path(".pendori");
}

const char* CommandLine::Usage() {
    return "usage: pendori [--headless [--script FILE|-]] [--data-dir DIR] [--seed N]\n"
           "               [--now \"YYYY-MM-DD HH:MM:SS\"] [--offline] [--set KEY=VALUE]...\n"
           "       pendori [--data-dir DIR] --export-save FILE | --import-save FILE\n"
           "       pendori [--data-dir DIR] [--now \"YYYY-MM-DD HH:MM:SS\"] --deliver-notifications\n"
           "Without --headless the game opens in a window. With --headless it reads driver commands\n"
           "(see docs/automation.md) from the script, or from standard input when no script is given.\n"
           "--export-save writes the whole store of the data directory to FILE; --import-save checks FILE\n"
           "and replaces the store with it, keeping the old one beside it (docs/saves.md). Neither runs\n"
           "while the game is open on that data directory. --deliver-notifications shows the reminders that\n"
           "are due and exits (a systemd user timer runs it while the game is closed).\n";
}
