/*
 * Carries out a share by writing its pictures to files, then either starting Telegram with the
 * first file or copying the files to the pictures folder and opening it. Start drives the steps in
 * order and falls back to saving when the direct way is not possible. Programs are started with an
 * argument vector, and the process ids of the Telegram ones stay in children_ until Reap collects
 * them on a later share or at destruction.
 */
#include "platform/DesktopShareSheet.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "platform/UrlOpener.h"

// POSIX leaves this declaration to the program. Passing it on gives started programs the same
// environment.
extern char** environ;

namespace platform {

namespace {

// An unset variable and an empty one look the same to callers, which then use their defaults.
std::string Env(const char* name) {
    const char* v = std::getenv(name);
    return v ? v : "";
}

std::filesystem::path Home() { return Env("HOME"); }

// Splits a desktop entry's Exec value into words, honouring double quotes.
std::vector<std::string> Words(const std::string& exec) {
    // For example, "/opt/My App/tg" -- %u, with the quotes in place, gives three words: /opt/My
    // App/tg, -- and %u.
    std::vector<std::string> words;
    std::string word;
    // any records that the current word had quotes, so that "" still counts as a word, though an
    // empty one.
    bool quoted = false, any = false;
    for (std::size_t i = 0; i < exec.size(); ++i) {
        char c = exec[i];
        if (c == '"') {
            quoted = !quoted;
            any = true;
        } else if (c == '\\' && quoted && i + 1 < exec.size()) {
            // Within quotes a backslash takes the next character literally; outside them it is an
            // ordinary character.
            word += exec[++i];
        } else if (c == ' ' && !quoted) {
            // Several spaces in a row add no empty words.
            if (any || !word.empty()) words.push_back(word);
            word.clear();
            any = false;
        } else {
            word += c;
        }
    }
    if (any || !word.empty()) words.push_back(word);
    return words;
}

// The program and its leading arguments from a desktop entry, up to the first field code or "--".
std::vector<std::string> Command(const std::filesystem::path& entry) {
    // A file that cannot be opened yields no lines and so an empty command, which SendToTelegram
    // treats as a failure.
    std::ifstream in(entry);
    std::string line;
    bool main = false;
    while (std::getline(in, line)) {
        // Other groups, such as a desktop entry's extra actions, can have Exec lines of their own;
        // only the main group's counts.
        if (!line.empty() && line[0] == '[') main = line == "[Desktop Entry]";
        if (!main || line.rfind("Exec=", 0) != 0) continue;
        std::vector<std::string> command;
        for (const std::string& w : Words(line.substr(5))) {
            // Stops rather than skips, as what follows is the place for a file or URL:
            // telegram-desktop -- %u gives just telegram-desktop, ready for other arguments.
            if (w.empty() || w[0] == '%' || w == "--" || w.rfind("@@", 0) == 0) break;
            command.push_back(w);
        }
        return command;
    }
    return {};
}

// Starts a program with an argument vector, no shell; 0 when it cannot be started.
pid_t Spawn(const std::vector<std::string>& argv, posix_spawn_file_actions_t* actions = nullptr) {
    if (argv.empty()) return 0;
    std::vector<char*> args;
    // posix_spawnp wants non-const pointers but does not change the strings, and argv outlives the
    // call.
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    pid_t pid = 0;
    // The program is looked up in PATH. An error comes back as the return value, not through
    // errno.
    if (posix_spawnp(&pid, args[0], actions, nullptr, args.data(), environ) != 0) return 0;
    return pid;
}

} // namespace

// The user's own directory comes first, so its copy of an entry is found before the system's. The
// callbacks and services are left empty for the caller to set.
DesktopShareSheet::Options DesktopShareSheet::Options::FromEnvironment() {
    Options o;
    std::string dataHome = Env("XDG_DATA_HOME");
    o.dataDirs.push_back(dataHome.empty() ? Home() / ".local/share" : std::filesystem::path(dataHome));
    std::string dirs = Env("XDG_DATA_DIRS");
    if (dirs.empty()) dirs = "/usr/local/share:/usr/share";
    std::stringstream list(dirs);
    for (std::string dir; std::getline(list, dir, ':');) {
        // Empty parts are dropped: /a::/b gives two directories.
        if (!dir.empty()) o.dataDirs.emplace_back(dir);
    }
    std::string cache = Env("XDG_CACHE_HOME");
    o.cacheDir = (cache.empty() ? Home() / ".cache" : std::filesystem::path(cache)) / "pendori";
    o.picturesDir = UserPicturesDir();
    return o;
}

DesktopShareSheet::DesktopShareSheet(Options options) : options_(std::move(options)) {}

DesktopShareSheet::~DesktopShareSheet() { Reap(); }

// The names are in order of preference. An unknown package gets an empty list, so it counts as not
// installed and its share is saved instead.
const std::vector<std::string>& DesktopShareSheet::DesktopEntries(const std::string& package) {
    // Telegram's second Android client stands for the Telegram Desktop fork that keeps its command line.
    static const std::map<std::string, std::vector<std::string>> entries = {
        {"org.telegram.messenger",
         {"org.telegram.desktop.desktop", "telegramdesktop.desktop", "telegram-desktop.desktop"}},
        {"org.telegram.plus", {"io.github.kotatogram.desktop", "kotatogramdesktop.desktop"}},
    };
    static const std::vector<std::string> none;
    auto it = entries.find(package);
    return it == entries.end() ? none : it->second;
}

// Reads the tool's output through a pipe. A missing tool, a failing exit or an answer that is not
// an absolute path leads to the fallback.
std::filesystem::path DesktopShareSheet::UserPicturesDir() {
    int pipeFds[2];
    if (pipe(pipeFds) == 0) {
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        // The child writes its standard output into the pipe, and has no use for the reading end.
        posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
        pid_t pid = Spawn({"xdg-user-dir", "PICTURES"}, &actions);
        posix_spawn_file_actions_destroy(&actions);
        // Must come before the reading: while this process holds a writing end, read would never
        // report the end of the output.
        close(pipeFds[1]);
        std::string out;
        char buf[512];
        // Read to the end before waiting, so the child cannot get stuck on a full pipe.
        for (ssize_t n; (n = read(pipeFds[0], buf, sizeof buf)) > 0;) out.append(buf, static_cast<std::size_t>(n));
        close(pipeFds[0]);
        int status = 0;
        // The pid check matters because Spawn answers 0 on failure, and waitpid(0) would wait for
        // other children of this process group.
        if (pid > 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0) {
            while (!out.empty() && (out.back() == '\n' || out.back() == '\r')) out.pop_back();
            if (!out.empty() && out[0] == '/') return out;
        }
    }
    return Home() / "Pictures";
}

std::filesystem::path DesktopShareSheet::FindEntry(const std::string& package) const {
    // The entry's name outranks the directory: a preferred entry in the last directory wins over a
    // second choice in the first.
    for (const std::string& entry : DesktopEntries(package)) {
        for (const auto& dir : options_.dataDirs) {
            std::filesystem::path path = dir / "applications" / entry;
            // With an error code, a directory that cannot be read counts as not having the entry
            // instead of throwing.
            std::error_code ec;
            if (std::filesystem::is_regular_file(path, ec)) return path;
        }
    }
    return {};
}

bool DesktopShareSheet::IsInstalled(const std::string& package) const { return !FindEntry(package).empty(); }

std::vector<std::string> DesktopShareSheet::Files(const ShareRequest& request, const std::filesystem::path& dir) {
    // The request's own files come before the written pictures, which decides what SendToTelegram
    // sends, as it takes the first.
    std::vector<std::string> files = request.files;
    for (const auto& picture : request.pictures) {
        std::error_code ec;
        std::filesystem::create_directories(dir, ec);
        // Only the last part of the name is used, so a/b.png is written as b.png inside dir.
        std::filesystem::path path = dir / std::filesystem::path(picture.fileName).filename();
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(picture.png.data()), static_cast<std::streamsize>(picture.png.size()));
        if (out) files.push_back(path.string());
    }
    return files;
}

// True means only that the program was started; whether the player then sends the picture is not
// known here.
bool DesktopShareSheet::SendToTelegram(const std::filesystem::path& entry, const std::vector<std::string>& files) {
    std::vector<std::string> command = Command(entry);
    if (command.empty() || files.empty()) return false;
    command.push_back("-sendpath");
    command.push_back(files.front());
    pid_t pid = Spawn(command);
    if (pid <= 0) return false;
    // Not waited for, since the app may run for as long as the player likes.
    children_.push_back(pid);
    return true;
}

// True needs at least one file and every copy made. Copies that worked stay even when another
// fails, and folder is left untouched if the directory cannot be made.
bool DesktopShareSheet::SaveToPictures(const std::vector<std::string>& files, std::string* folder) {
    std::filesystem::path dir = options_.picturesDir / "Pendori";
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec) return false;
    std::string stamp = options_.stamp ? options_.stamp() : "picture";
    bool all = !files.empty();
    for (const std::string& file : files) {
        std::filesystem::path target = dir / ("Pendori-" + stamp + ".png");
        // Looks for a free name so earlier pictures are kept: Pendori-20260320-100000.png, then
        // the same with -2, then -3.
        for (int n = 2; std::filesystem::exists(target, ec); ++n) {
            target = dir / ("Pendori-" + stamp + "-" + std::to_string(n) + ".png");
        }
        std::filesystem::copy_file(file, target, ec);
        if (ec) all = false;
    }
    *folder = dir.string();
    return all;
}

void DesktopShareSheet::Start(ShareRequest request) {
    Reap();
    std::vector<std::string> files = Files(request, options_.cacheDir);
    // Done for both ways of sharing, as neither the command line nor the saved picture carries the
    // text.
    if (!request.text.empty() && options_.setClipboard) options_.setClipboard(request.text);
    bool shared = false;
    std::string app;
    // An empty target is the chooser, which goes straight to saving.
    std::filesystem::path entry = request.target.empty() ? std::filesystem::path() : FindEntry(request.target);
    if (!entry.empty()) {
        shared = SendToTelegram(entry, files);
        // Set only for a direct share, so the callback gets an empty app name when the picture was
        // saved.
        if (shared) app = request.target;
    }
    if (!shared) {
        std::string folder;
        shared = SaveToPictures(files, &folder);
        if (shared) {
            if (options_.services) UrlOpener::OpenWith(*options_.services, "file://" + folder);
            if (options_.saved) options_.saved(folder);
        }
    }
    // Called before Start returns, on success and failure alike.
    if (request.callback) request.callback(shared ? ShareResult::Shared : ShareResult::NotShared, app);
}

// Collects children that have ended, which would otherwise stay as zombies, without waiting for
// the rest; at destruction, apps still open simply carry on.
void DesktopShareSheet::Reap() {
    std::vector<int> running;
    for (int pid : children_) {
        int status = 0;
        // 0 means still running. A process id means it has ended and -1 that there is nothing to
        // wait for; both drop it from the list.
        if (waitpid(pid, &status, WNOHANG) == 0) running.push_back(pid);
    }
    children_ = running;
}

} // namespace platform
