/*
 * Turns a command line into one action on the database or a running web server, and answers the
 * exit code: 0 for done, 1 for failed or not found, 2 for a wrong command line. Run chooses
 * between a usage text, Serve and Admin; Arguments::Parse splits what follows the command words,
 * and Unknown, Number and Get check and read it. Serve and Admin both open the storage that
 * DatabaseOf names. A StorageError from either ends in Run as a message and exit code 1.
 */
#include "ServerCommands.h"

#include <pthread.h>
#include <signal.h>

#include <chrono>
#include <ctime>
#include <filesystem>
#include <iostream>
#include <map>
#include <thread>

#include "HttpFrontEnd.h"
#include "Service.h"
#include "Storage.h"
#include "StorageError.h"
#include "TextRules.h"

namespace server {
namespace {

const char* kUsage = R"(pendori-server: the Pendori game web service

usage: pendori-server COMMAND [options]

commands:
  serve                        answer the game's requests (pendori-server serve --help)
  gift add CODE --coins N [--uses M] [--expires DATE]
  gift list
  version set TEXT
  version show
  players top [--limit N]
  players show ID
  players remove ID
  stats levels [--type TYPE]

every command takes --db URL: sqlite:PATH or postgresql://USER@HOST:PORT/DATABASE
(default: $PENDORI_SERVER_DB, else sqlite:$XDG_DATA_HOME/pendori-server/pendori.db)
)";

const char* kServeUsage = R"(usage: pendori-server serve [options]

  --listen HOST:PORT        address to listen on (default 127.0.0.1:8787; port 0 picks a free port)
  --db URL                  sqlite:PATH or postgresql://... (default: see pendori-server --help)
  --threads N               worker threads, and database connections (default 8)
  --top N                   rows of the leaderboard table (default 100)
  --rate-limit N            requests per player id in a window (default 30; 0: no limit)
  --address-rate-limit N    requests per client address in a window (default 30; 0: no limit)
  --rate-window SECONDS     the window of both limits (default 120)
  --trust-forwarded-for     take the client address from X-Forwarded-For (only behind your own proxy)
  --tls-cert FILE --tls-key FILE   serve HTTPS with this certificate and key (PEM)
  --quiet                   no log line per request

Stops cleanly on SIGTERM or SIGINT, answering the requests in flight first.
)";

// Also the list of valid two-word commands: Run refuses a command without an entry, and Admin
// looks its usage up by the same key. A new command needs an entry here and a branch in Admin
// ahead of the last one, which treats whatever is left as "players remove".
const std::map<std::string, std::string> kSubUsage = {
    {"gift add",
     "usage: pendori-server gift add CODE --coins N [--uses M] [--expires DATE] [--db URL]\n"
     "  adds a gift code worth N coins, redeemable M times (default 1), once per player id;\n"
     "  DATE is YYYY-MM-DD (valid through that day, UTC) or YYYY-MM-DDTHH:MM:SSZ\n"},
    {"gift list", "usage: pendori-server gift list [--db URL]\n  lists every gift code with its uses and expiry\n"},
    {"version set",
     "usage: pendori-server version set TEXT [--db URL]\n"
     "  publishes TEXT as the latest game version (GetGameVersion.php answers it exactly)\n"},
    {"version show", "usage: pendori-server version show [--db URL]\n  prints the published version text\n"},
    {"players top", "usage: pendori-server players top [--limit N] [--db URL]\n  prints the leaderboard's top rows\n"},
    {"players show", "usage: pendori-server players show ID [--db URL]\n  prints one player's stored row\n"},
    {"players remove", "usage: pendori-server players remove ID [--db URL]\n  removes a player from the leaderboard\n"},
    {"stats levels",
     "usage: pendori-server stats levels [--type Words|Proverbs|MoviesAndSeries] [--db URL]\n"
     "  per level the games reported: starts, first completions and paid hints, tab-separated\n"},
};

// Whole seconds since 1970. Serve hands this function to the service as its clock, and Admin
// stamps new gifts with it.
int64_t Now() {
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// Options after the command words: "--name value" pairs, lone flags, and positional words.
struct Arguments {
    // In the order given, without the command words themselves.
    std::vector<std::string> words;
    // Keyed by the name with its dashes. A flag holds "1", and an option given twice keeps its
    // last value.
    std::map<std::string, std::string> options;
    bool help = false;

    // Reads args from index `from`. An option that is not in `flags` takes the next argument
    // whatever it looks like: "--coins --uses 5" gives --coins the value "--uses" and leaves "5"
    // as a word. Names are not checked here, which is why each command calls Unknown afterwards.
    // The answer is empty, with the message already written, when the last argument is an option
    // without its value.
    static std::optional<Arguments> Parse(const std::vector<std::string>& args, size_t from,
                                          const std::vector<std::string>& flags, std::ostream& err) {
        Arguments a;
        for (size_t i = from; i < args.size(); ++i) {
            const std::string& arg = args[i];
            if (arg == "--help" || arg == "-h") {
                // Only noted, so that Run can answer with the usage of the right command. Any
                // other argument with a single dash counts as a word.
                a.help = true;
            } else if (arg.rfind("--", 0) == 0) {
                bool isFlag = std::find(flags.begin(), flags.end(), arg) != flags.end();
                if (isFlag) {
                    a.options[arg] = "1";
                } else if (i + 1 < args.size()) {
                    a.options[arg] = args[++i];
                } else {
                    err << "pendori-server: " << arg << " needs a value\n";
                    return std::nullopt;
                }
            } else {
                a.words.push_back(arg);
            }
        }
        return a;
    }

    // An absent option gives the fallback. An empty answer means the message is already written
    // and the caller just returns 2. "30" gives 30; "30s" is refused because stoll used 2 of its 3
    // characters, and so are "-1" and a number too large for long long, on which stoll throws.
    std::optional<long long> Number(const std::string& name, long long fallback, std::ostream& err) const {
        auto found = options.find(name);
        if (found == options.end()) return fallback;
        try {
            size_t used = 0;
            long long value = std::stoll(found->second, &used);
            if (used == found->second.size() && value >= 0) return value;
        } catch (const std::exception&) {
        }
        err << "pendori-server: " << name << " needs a whole number of 0 or more, not \"" << found->second << "\"\n";
        return std::nullopt;
    }

    std::string Get(const std::string& name, const std::string& fallback = "") const {
        auto found = options.find(name);
        return found == options.end() ? fallback : found->second;
    }
};

// Makes the parent directory only for a database that --db did not name, so the first run on a new
// machine finds its folder while a mistyped --db creates none. An error in making it is dropped
// here, and the path is handed on either way.
std::string DatabaseOf(const Arguments& a) {
    std::string db = a.Get("--db");
    if (!db.empty()) return db;
    db = ServerCommands::DefaultDatabase();
    if (db.rfind("sqlite:", 0) == 0) {
        std::error_code ignored;
        std::filesystem::create_directories(std::filesystem::path(db.substr(7)).parent_path(), ignored);
    }
    return db;
}

// True means that a message was written and the caller should return 2. It stops at the first
// unknown name, in the map's alphabetical order.
bool Unknown(const Arguments& a, const std::vector<std::string>& known, std::ostream& err) {
    for (auto& [name, value] : a.options) {
        if (std::find(known.begin(), known.end(), name) == known.end()) {
            err << "pendori-server: unknown option " << name << " (see --help)\n";
            return true;
        }
    }
    return false;
}

// Checks the command line before it touches the database, blocks the signals before it starts a
// thread, and returns once the server has stopped.
int Serve(const Arguments& a, std::ostream& out, std::ostream& err) {
    if (Unknown(a,
                {"--listen", "--db", "--threads", "--top", "--rate-limit", "--address-rate-limit", "--rate-window",
                 "--trust-forwarded-for", "--tls-cert", "--tls-key", "--quiet"},
                err)) {
        return 2;
    }
    std::string listen = a.Get("--listen", "127.0.0.1:8787");
    // The last colon separates the port, so an IPv6 host in brackets may hold colons of its own;
    // the brackets are taken off below, before the host goes to Bind.
    size_t colon = listen.rfind(':');
    // Stays -1 when there is no colon or stoi throws, so the one check below covers those cases as
    // well as a port out of range.
    int port = -1;
    try {
        if (colon != std::string::npos) port = std::stoi(listen.substr(colon + 1));
    } catch (const std::exception&) {
    }
    if (colon == std::string::npos || port < 0 || port > 65535) {
        err << "pendori-server: --listen needs HOST:PORT, not \"" << listen << "\"\n";
        return 2;
    }
    std::string host = listen.substr(0, colon);
    if (host.size() > 2 && host.front() == '[' && host.back() == ']') host = host.substr(1, host.size() - 2);
    // All five are read before the test, so one run reports every malformed number and not just
    // the first.
    auto threads = a.Number("--threads", 8, err);
    auto top = a.Number("--top", 100, err);
    auto idLimit = a.Number("--rate-limit", 30, err);
    auto addressLimit = a.Number("--address-rate-limit", 30, err);
    auto window = a.Number("--rate-window", 120, err);
    if (!threads || !top || !idLimit || !addressLimit || !window) return 2;
    if (*threads < 1 || *window < 1) {
        err << "pendori-server: --threads and --rate-window need at least 1\n";
        return 2;
    }
    HttpOptions http;
    http.threads = static_cast<int>(*threads);
    http.tlsCert = a.Get("--tls-cert");
    http.tlsKey = a.Get("--tls-key");
    // HttpFrontEnd chooses TLS as soon as either of the two is set, so a lone one has to be caught
    // here.
    if (http.tlsCert.empty() != http.tlsKey.empty()) {
        err << "pendori-server: HTTPS needs both --tls-cert and --tls-key\n";
        return 2;
    }
    http.trustForwardedFor = a.options.count("--trust-forwarded-for") > 0;
    http.logRequests = a.options.count("--quiet") == 0;
    ServiceSettings settings;
    settings.topPlayers = static_cast<int>(*top);
    settings.idLimit = static_cast<int>(*idLimit);
    settings.addressLimit = static_cast<int>(*addressLimit);
    settings.limitWindowSeconds = static_cast<int>(*window);

    // Signals go to one waiting thread, never interrupting a worker; it stops the server, which answers the
    // requests in flight before Run returns.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGTERM);
    sigaddset(&stopSignals, SIGINT);
    // A thread inherits the mask of the one that creates it, so this comes before the storage, the
    // workers and the waiter exist. A thread with the signals unblocked could receive SIGTERM and
    // end the whole process before sigwait sees it.
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
    // Writing to a connection that the client has closed raises SIGPIPE, which ends the process by
    // default; when it is ignored, the write just fails.
    signal(SIGPIPE, SIG_IGN);

    std::string db = DatabaseOf(a);
    // The order of these declarations matters: front keeps a reference to service, and service is
    // given the storage. Being destroyed in reverse, each goes before what it was built on.
    auto storage = Storage::Open(db, http.threads);
    Service service(*storage, settings, Now);
    AddGameEndpoints(service);
    HttpFrontEnd front(service, http);
    if (!front.Valid()) {
        err << "pendori-server: cannot serve HTTPS with " << http.tlsCert << " and " << http.tlsKey << "\n";
        return 1;
    }
    int bound = front.Bind(host, port);
    if (bound < 0) {
        err << "pendori-server: cannot listen on " << listen << "\n";
        return 1;
    }
    // Started after the last early return, because destroying a std::thread that was not joined
    // terminates the program. Either signal stops the server, so the number is not looked at.
    std::thread waiter([&] {
        int signal = 0;
        sigwait(&stopSignals, &signal);
        front.Stop();
    });
    // Shows bound and not port, as the two differ when port 0 was asked for; endl flushes the
    // line, so a program that started the server can read the port at once. A PostgreSQL URL can
    // contain a password, so only the kind of database is shown.
    out << "pendori-server listening on " << (http.tlsCert.empty() ? "http" : "https") << "://" << host << ":" << bound
        << " (database " << (db.rfind("sqlite:", 0) == 0 ? db : std::string("postgresql")) << ")" << std::endl;
    bool ok = front.Run();
    // Wakes the waiter when Run ended by itself.
    pthread_kill(waiter.native_handle(), SIGTERM);
    // The thread's id stays valid until this join, so the signal above may also go to a waiter
    // that has already finished. Without the join, the waiter could still call Stop on a front
    // that is gone.
    waiter.join();
    err << "pendori-server: stopped\n";
    return ok ? 0 : 1;
}

// Runs one command of kSubUsage on a single database connection. Every branch returns, so the
// order of the tests decides what the code below them may assume about the command.
int Admin(const std::string& command, const Arguments& a, std::ostream& out, std::ostream& err) {
    auto storage = Storage::Open(DatabaseOf(a), 1);
    if (command == "gift add") {
        if (Unknown(a, {"--db", "--coins", "--uses", "--expires"}, err)) return 2;
        if (a.words.size() != 1 || !a.options.count("--coins")) {
            err << kSubUsage.at(command);
            return 2;
        }
        GiftCode gift;
        gift.code = a.words[0];
        if (gift.code.empty() || !TextRules::IsBoundedText(gift.code, TextRules::MaxCodeBytes) ||
            gift.code.find_first_of(" \t") != std::string::npos) {
            err << "pendori-server: a code is 1 to 64 bytes of text without spaces or control characters\n";
            return 2;
        }
        auto coins = a.Number("--coins", 0, err);
        // Without --uses a code can be redeemed once. The fallback of --coins is never used, since
        // the option was required above.
        auto uses = a.Number("--uses", 1, err);
        if (!coins || !uses) return 2;
        if (*coins < 1 || *uses < 1) {
            err << "pendori-server: --coins and --uses need at least 1\n";
            return 2;
        }
        gift.coins = *coins;
        gift.maxUses = *uses;
        if (a.options.count("--expires")) {
            gift.expiresAt = ServerCommands::ParseExpiry(a.Get("--expires"));
            if (!gift.expiresAt) {
                err << "pendori-server: --expires needs YYYY-MM-DD or YYYY-MM-DDTHH:MM:SSZ\n";
                return 2;
            }
        }
        // False is reported as a duplicate. The command line itself was well formed, so the exit
        // code is 1 and not 2.
        if (!storage->AddGift(gift, Now())) {
            err << "pendori-server: the code " << gift.code << " exists already\n";
            return 1;
        }
        out << "added " << gift.code << ": " << gift.coins << " coins, " << gift.maxUses << " uses"
            << (gift.expiresAt ? ", refused from " + ServerCommands::FormatTime(*gift.expiresAt) : "") << "\n";
        return 0;
    }
    if (command == "stats levels") {
        if (Unknown(a, {"--db", "--type"}, err)) return 2;
        std::string type = a.Get("--type");
        // No type means the levels of all types. The names have to match exactly: "words" gets the
        // usage text.
        if (!a.words.empty() || (!type.empty() && type != "Words" && type != "Proverbs" && type != "MoviesAndSeries")) {
            err << kSubUsage.at(command);
            return 2;
        }
        // Starts against first wins and paid help show which levels are unfair.
        out << "type\tlevel\tstarts\tcompletions\tpaidhints\n";
        for (const LevelStats& s : storage->LevelStatistics()) {
            if (!type.empty() && s.levelType != type) continue;
            out << s.levelType << "\t" << s.level << "\t" << s.starts << "\t" << s.completions << "\t" << s.paidHints
                << "\n";
        }
        return 0;
    }
    // One check for all commands below; the two above have options of their own and test them in
    // their branches.
    if (Unknown(a, {"--db", "--limit"}, err)) return 2;
    if (command == "gift list") {
        for (const GiftCode& g : storage->ListGifts()) {
            // expiresAt is the first second at which the code no longer counts, hence "refused
            // from". For a code added with a plain date that is the midnight after the day.
            out << g.code << "\tcoins " << g.coins << "\tused " << g.used << "/" << g.maxUses << "\t"
                << (g.expiresAt ? "refused from " + ServerCommands::FormatTime(*g.expiresAt) : "no expiry") << "\n";
        }
        return 0;
    }
    if (command == "version set") {
        if (a.words.size() != 1 || !TextRules::IsBoundedText(a.words[0], TextRules::MaxVersionBytes) ||
            a.words[0].empty()) {
            err << kSubUsage.at(command) << "  (TEXT: 1 to 64 bytes, no control characters)\n";
            return 2;
        }
        storage->PublishVersion(a.words[0]);
        out << "published version " << a.words[0] << "\n";
        return 0;
    }
    if (command == "version show") {
        auto version = storage->PublishedVersion();
        if (!version) {
            err << "pendori-server: no version published\n";
            return 1;
        }
        out << *version << "\n";
        return 0;
    }
    if (command == "players top") {
        auto limit = a.Number("--limit", 100, err);
        if (!limit) return 2;
        // Just the number of the printed row, so two players with equal stars get different
        // places; "players show" prints the rank that the storage gives.
        int64_t place = 0;
        for (const PlayerPost& p : storage->TopPlayers(static_cast<int>(*limit))) {
            out << ++place << "\t" << p.stars << "\t" << p.id << "\t" << p.name << "\n";
        }
        return 0;
    }
    // Only "players show" and "players remove" get this far, and both need exactly one word, the
    // player's id.
    if (a.words.size() != 1) {
        err << kSubUsage.at(command);
        return 2;
    }
    if (command == "players show") {
        auto p = storage->FindPlayer(a.words[0]);
        if (!p) {
            err << "pendori-server: no player " << a.words[0] << "\n";
            return 1;
        }
        out << "id\t" << p->post.id << "\nname\t" << p->post.name << "\nstars\t" << p->post.stars << "\nrank\t"
            << p->rank << "\nleveltypes\t" << p->post.levelTypes << "\npurchasehistory\t" << p->post.purchaseHistory
            << "\notherinfo\t" << p->post.otherInfo << "\nupdated\t" << ServerCommands::FormatTime(p->updatedAt)
            << "\n";
        return 0;
    }
    // players remove
    if (!storage->RemovePlayer(a.words[0])) {
        err << "pendori-server: no player " << a.words[0] << "\n";
        return 1;
    }
    out << "removed " << a.words[0] << "\n";
    return 0;
}

} // namespace

// Takes PENDORI_SERVER_DB as it stands, then looks for a data directory in XDG_DATA_HOME, then
// under HOME, and at last uses the working directory. A variable that is set but empty counts as
// not set. With only HOME=/home/me the answer is
// "sqlite:/home/me/.local/share/pendori-server/pendori.db".
std::string ServerCommands::DefaultDatabase() {
    if (const char* env = std::getenv("PENDORI_SERVER_DB"); env && *env) return env;
    std::filesystem::path base;
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) {
        base = xdg;
    } else if (const char* home = std::getenv("HOME"); home && *home) {
        base = std::filesystem::path(home) / ".local" / "share";
    } else {
        base = ".";
    }
    return "sqlite:" + (base / "pendori-server" / "pendori.db").string();
}

// Answers the first second at which a code is refused, or nothing when the text has neither form
// or names no real date. "2030-01-31" becomes the start of that day plus 86400 seconds,
// 2030-02-01T00:00:00Z, so the whole day still counts; a text with a time is taken as it stands.
std::optional<int64_t> ServerCommands::ParseExpiry(const std::string& text) {
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
    char tail = 0;
    // The extra %c catches a leftover character: a count of 3 means that the text ended after the
    // day, 4 that something followed. The length refuses short forms such as "2030-1-5", which
    // sscanf alone would accept.
    bool dayOnly = text.size() == 10 && std::sscanf(text.c_str(), "%4d-%2d-%2d%c", &y, &mo, &d, &tail) == 3;
    // sscanf counts the values it read and not the letters it matched, so a wrong last character
    // would still give 6; the 'Z' is therefore tested by itself.
    bool instant = !dayOnly && text.size() == 20 &&
                   std::sscanf(text.c_str(), "%4d-%2d-%2dT%2d:%2d:%2dZ%c", &y, &mo, &d, &h, &mi, &s, &tail) == 6 &&
                   text.back() == 'Z';
    if (!dayOnly && !instant) return std::nullopt;
    if (mo < 1 || mo > 12 || d < 1 || d > 31 || h > 23 || mi > 59 || s > 59) return std::nullopt;
    std::tm tm{};
    // struct tm counts years from 1900 and months from 0: 2030-02 is stored as 130 and 1.
    tm.tm_year = y - 1900;
    tm.tm_mon = mo - 1;
    tm.tm_mday = d;
    tm.tm_hour = h;
    tm.tm_min = mi;
    tm.tm_sec = s;
    int64_t at = timegm(&tm);
    // timegm rolls 31 February over into March: such a date does not exist.
    if (tm.tm_mday != d || tm.tm_mon != mo - 1) return std::nullopt;
    return dayOnly ? at + 86400 : at;
}

// Writes UTC in the longer form that ParseExpiry reads, so a printed time can be given to
// --expires again.
std::string ServerCommands::FormatTime(int64_t unixSeconds) {
    std::time_t t = static_cast<std::time_t>(unixSeconds);
    std::tm tm{};
    gmtime_r(&t, &tm);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &tm);
    return text;
}

int ServerCommands::Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    // The same text serves both cases: asked for, it goes to out with code 0; with no arguments at
    // all it is an error, on err with code 2.
    if (args.empty() || args[0] == "--help" || args[0] == "-h" || args[0] == "help") {
        (args.empty() ? err : out) << kUsage;
        return args.empty() ? 2 : 0;
    }
    try {
        // Handled first because it is a command of one word, with its options starting at index 1;
        // the others take two words and start at 2.
        if (args[0] == "serve") {
            auto a = Arguments::Parse(args, 1, {"--trust-forwarded-for", "--quiet"}, err);
            if (!a) return 2;
            if (a->help) {
                out << kServeUsage;
                return 0;
            }
            if (!a->words.empty()) {
                err << "pendori-server: serve takes no word \"" << a->words[0] << "\"\n" << kServeUsage;
                return 2;
            }
            return Serve(*a, out, err);
        }
        // "gift" alone becomes "gift " with a space at its end, which matches no key and so ends
        // as an unknown command.
        std::string command = args[0] + " " + (args.size() > 1 ? args[1] : "");
        if (!kSubUsage.count(command)) {
            if (args.size() > 1 && (args[1] == "--help" || args[1] == "-h")) {
                for (auto& [name, usage] : kSubUsage) {
                    // "gift --help" prints the usage of each command that begins with "gift ".
                    if (name.rfind(args[0] + " ", 0) == 0) out << usage;
                }
                return 0;
            }
            err << "pendori-server: unknown command \"" << command << "\"\n" << kUsage;
            return 2;
        }
        // The list of flags is empty, as every option of these commands takes a value.
        auto a = Arguments::Parse(args, 2, {}, err);
        if (!a) return 2;
        // Answered before Admin is called, so asking for help never opens or creates a database.
        if (a->help) {
            out << kSubUsage.at(command);
            return 0;
        }
        return Admin(command, *a, out, err);
    } catch (const StorageError& e) {
        err << "pendori-server: " << e.what() << "\n";
        return 1;
    }
}

} // namespace server
