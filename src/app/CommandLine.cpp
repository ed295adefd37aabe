/*
 * Turns argv into a CommandLine in one pass from left to right that stops at the first error, then
 * fills in the data folder and checks which options may go together. A problem is not printed here
 * but left as text in error, and the other fields then hold what was parsed up to that point.
 * Usage calls DefaultDataDir too, so the help names the very folder a run without --data-dir would
 * use.
 */
#include "app/CommandLine.h"

#include <cerrno>
#include <cstdlib>

CommandLine CommandLine::Parse(int argc, char** argv) {
    CommandLine c;
    // Takes the next argument as the flag's value and moves i onto it, so the loop's own ++i goes
    // on to the next flag. The value is taken as it stands even when it looks like an option:
    // "--now --offline" sets now to "--offline" and leaves offline false.
    auto need = [&](int& i, const std::string& flag) -> std::optional<std::string> {
        if (i + 1 >= argc) {
            c.error = flag + " needs a value";
            return {};
        }
        return std::string(argv[++i]);
    };
    // The test of error ends the loop at the first bad option; otherwise a later one would replace
    // its message.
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
        } else if (a == "--version") {
            c.version = true;
        } else if (a == "--data-dir") {
            if (auto v = need(i, a)) {
                if (v->empty()) c.error = "--data-dir needs a folder";
                c.dataDir = *v;
            }
        } else if (a == "--seed") {
            if (auto v = need(i, a)) {
                // Digits only: strtoull would take "-1" for the largest seed and "+5" or " 5" as 5.
                bool digits = !v->empty() && v->find_first_not_of("0123456789") == std::string::npos;
                // strtoull reports overflow through errno and does not clear it on success, so an
                // ERANGE left from earlier would reject a good seed. 18446744073709551616, one
                // above the largest seed, sets ERANGE and is refused below.
                errno = 0;
                unsigned long long n = digits ? std::strtoull(v->c_str(), nullptr, 10) : 0;
                if (!digits || errno == ERANGE) {
                    c.error = "--seed needs a whole number from 0 to 18446744073709551615, not \"" + *v + "\"";
                } else {
                    c.seed = n;
                }
            }
        } else if (a == "--now") {
            // Kept as text; its format is not checked here.
            if (auto v = need(i, a)) c.now = *v;
        } else if (a == "--script") {
            if (auto v = need(i, a)) {
                if (v->empty()) c.error = "--script needs a file, or - for standard input";
                c.script = *v;
            }
        } else if (a == "--export-save") {
            if (auto v = need(i, a)) c.exportSave = *v;
        } else if (a == "--import-save") {
            if (auto v = need(i, a)) c.importSave = *v;
        } else if (a == "--set") {
            if (auto v = need(i, a)) {
                // Splits at the first '=', so a value may hold more of them: "a=b=c" gives key "a"
                // and value "b=c". An empty value passes, an empty key does not. Repeated options
                // are appended in the order given, duplicates included.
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
    // Each term counts as 0 or 1, so the sum is the number of modes asked for: --headless with
    // --export-save makes 2 and is refused.
    if (!c.exportSave.empty() + !c.importSave.empty() + c.headless + c.deliverNotifications > 1)
        c.error = "--export-save, --import-save, --deliver-notifications and --headless go one at a time";
    return c;
}

std::filesystem::path CommandLine::DefaultDataDir() {
    // A variable that is set but empty counts as unset, since joining onto an empty path would
    // give a folder relative to the current directory.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::filesystem::path(xdg) / "pendori";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".local" / "share" / "pendori";
    return std::filesystem::path(".pendori");
}

std::string CommandLine::Usage(const std::string& docs) {
    return "usage: pendori [--headless [--script FILE|-]] [--data-dir DIR] [--seed N]\n"
           "               [--now \"YYYY-MM-DD HH:MM:SS\"] [--offline] [--set KEY=VALUE]...\n"
           "       pendori [--data-dir DIR] --export-save FILE | --import-save FILE\n"
           "       pendori [--data-dir DIR] [--now \"YYYY-MM-DD HH:MM:SS\"] --deliver-notifications\n"
           "       pendori -h | --help | --version\n"
           "\n"
           "Without --headless the game opens in a window (F11 or Alt+Enter: full screen).\n"
           "  --headless          no window: read driver commands from the script, or standard input\n"
           "  --script FILE|-     the driver commands to run (needs --headless)\n"
           "  --data-dir DIR      where the saved game lives (default " +
           DefaultDataDir().string() +
           ")\n"
           "  --seed N            seed the game's one random source (0 to 18446744073709551615)\n"
           "  --now \"...\"         the local date and time the game starts at\n"
           "  --offline           start with the network unreachable\n"
           "  --set KEY=VALUE     override a setting\n"
           "  --export-save FILE  write the whole store of the data directory to FILE\n"
           "  --import-save FILE  check FILE and replace the store with it, keeping the old one beside it\n"
           "                      (neither runs while the game is open on that data directory)\n"
           "  --deliver-notifications  show the reminders that are due and exit (a systemd user timer runs\n"
           "                      it while the game is closed)\n"
           "  -h, --help          show this help\n"
           "  --version           print the version\n"
           "\n"
           "More: man pendori; the driver's commands and state fields, the settings, the saves and the level\n"
           "format are in " +
           docs + ".\n";
}
