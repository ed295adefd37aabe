// The game web service under load on loopback: requests per second and p50/p99 latency of SetUser2 and GetUsers
// with 10,000, 100,000 and 1,000,000 stored players, each against a bare cpp-httplib handler answering a constant
// text (a GET, and for SetUser2 also a POST of the same form), run in alternating turns in the same process, after
// an untimed round of the same (reported as "cold"), and the cost of one rank lookup. SQLite always; PostgreSQL
// too when PENDORI_TEST_POSTGRES names a server (run it as tests/server/with_postgres.sh build/bench/bench_server).
// Every phase is bounded in requests and seconds.
// Usage: bench_server [--players 10000,100000,1000000] [--seconds S] [--clients C] [--rate-limit N] (default off;
// a huge N measures the cost of counting requests)
#include <httplib.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <random>
#include <sstream>
#include <thread>

#include "Form.h"
#include "HttpFrontEnd.h"
#include "PostgresConnection.h"
#include "Service.h"
#include "SqliteConnection.h"
#include "Storage.h"

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

constexpr int kThreads = 4;
constexpr int kMaxRequestsPerClient = 20000;

struct Figures {
    double perSecond = 0, p50 = 0, p99 = 0; // latencies in milliseconds
    int failed = 0;
};

using Request = std::function<bool(httplib::Client&, std::mt19937&)>;

// What one kind of request did over all its turns.
struct Samples {
    std::vector<double> latencies; // milliseconds
    double seconds = 0;
    int failed = 0;
};

// `clients` keep-alive connections send `request` until the time or request bound, timing each answer; `turn`
// varies what the random requests ask.
void Load(int port, int clients, double seconds, int maxPerClient, int turn, const Request& request, Samples& out) {
    std::vector<std::vector<double>> latencies(clients);
    std::atomic<int> failed{0};
    auto start = Clock::now();
    auto until = start + std::chrono::duration<double>(seconds);
    std::vector<std::thread> threads;
    for (int c = 0; c < clients; ++c) {
        threads.emplace_back([&, c] {
            httplib::Client http("127.0.0.1", port);
            http.set_keep_alive(true);
            http.set_tcp_nodelay(true); // as libcurl does: the body is not held back behind the headers
            std::mt19937 random(static_cast<unsigned>(c * 7919 + turn * 104729 + 1));
            for (int k = 0; k < maxPerClient && Clock::now() < until; ++k) {
                auto t0 = Clock::now();
                bool ok = request(http, random);
                auto t1 = Clock::now();
                if (!ok) ++failed;
                latencies[c].push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
            }
        });
    }
    for (auto& t : threads) t.join();
    out.seconds += std::chrono::duration<double>(Clock::now() - start).count();
    out.failed += failed;
    for (auto& l : latencies) out.latencies.insert(out.latencies.end(), l.begin(), l.end());
}

Figures Summarize(Samples s) {
    std::sort(s.latencies.begin(), s.latencies.end());
    Figures f;
    f.failed = s.failed;
    if (s.latencies.empty()) return f;
    f.perSecond = s.latencies.size() / s.seconds;
    f.p50 = s.latencies[s.latencies.size() / 2];
    f.p99 = s.latencies[std::min(s.latencies.size() - 1, s.latencies.size() * 99 / 100)];
    return f;
}

// Runs the kinds of request in short turns, one after the other and round again, so the baseline and the
// service see the same machine: on a shared host the speed of a whole phase drifts by a fifth from one phase to
// the next, far more than the differences measured.
std::vector<Figures> Rotate(int clients, double seconds, const std::vector<std::pair<int, Request>>& kinds) {
    constexpr int kTurns = 10;
    std::vector<Samples> samples(kinds.size());
    for (int turn = 0; turn < kTurns; ++turn) {
        for (size_t k = 0; k < kinds.size(); ++k) {
            Load(kinds[k].first, clients, seconds / kTurns, kMaxRequestsPerClient / kTurns, turn, kinds[k].second,
                 samples[k]);
        }
    }
    std::vector<Figures> figures;
    for (auto& s : samples) figures.push_back(Summarize(std::move(s)));
    return figures;
}

std::string IdOf(int64_t n) {
    char id[64];
    std::snprintf(id, sizeof id, "%08lld-0000-4000-8000-%012lld", static_cast<long long>(n % 100000000),
                  static_cast<long long>(n));
    return id;
}

// Fills the players table with `players` rows in one statement and sets the per-star counts from them.
void Fill(server::SqlConnection& db, int64_t players) {
    bool pg = db.IsPostgres();
    db.BeginWrite();
    std::string id = pg ? "lpad((i % 100000000)::text, 8, '0') || '-0000-4000-8000-' || lpad(i::text, 12, '0')"
                        : "printf('%08d-0000-4000-8000-%012d', i % 100000000, i)";
    db.Query(
        "INSERT INTO players (id, name, stars, level_types, purchase_history, other_info, reached_seq, "
        "updated_at) WITH RECURSIVE n(i) AS (SELECT CAST(1 AS BIGINT) UNION ALL SELECT i + 1 FROM n WHERE i < $1) "
        "SELECT " +
            id + ", 'player', (i * 7919) % 2148, 'Wd: 1', '', 'bench', i, 0 FROM n",
        {players});
    db.Script(
        "UPDATE star_counts SET players = (SELECT COUNT(*) FROM players WHERE players.stars = "
        "star_counts.stars)");
    db.Script(
        "UPDATE star_blocks SET players = (SELECT SUM(players) FROM star_counts WHERE star_counts.stars / 64 = "
        "star_blocks.block)");
    if (pg) db.Query("SELECT setval('reached_seq', $1)", {players});
    db.Commit();
    // Start from a settled database: statistics in PostgreSQL, the log moved into the file in SQLite.
    db.Script(pg ? "ANALYZE" : "PRAGMA wal_checkpoint(TRUNCATE)");
}

struct Engine {
    std::string name;
    std::function<std::string(int64_t)> makeUrl; // a fresh, empty database
    std::function<std::unique_ptr<server::SqlConnection>(const std::string&)> connect;
    std::function<void(const std::string&)> drop;
};

void Report(const char* what, const Figures& f, const Figures& bare, const char* baseline) {
    std::printf(
        "  %-15s %9.0f req/s  p50 %6.3f ms  p99 %6.3f ms  | bare %9.0f req/s p50 %6.3f p99 %6.3f | "
        "throughput %.2fx slower, p99 %.2fx (vs %s)%s\n",
        what, f.perSecond, f.p50, f.p99, bare.perSecond, bare.p50, bare.p99,
        f.perSecond > 0 ? bare.perSecond / f.perSecond : 0.0, bare.p99 > 0 ? f.p99 / bare.p99 : 0.0, baseline,
        f.failed ? (" FAILED " + std::to_string(f.failed)).c_str() : "");
}

} // namespace

int main(int argc, char** argv) {
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    std::vector<int64_t> sizes = {10000, 100000, 1000000};
    double seconds = 3;
    int clients = 4;
    int rateLimit = 0; // requests per id and per address in 120 s; 0: no limit (each limit is one more write)
    for (int i = 1; i + 1 < argc; i += 2) {
        std::string a = argv[i];
        if (a == "--players") {
            sizes.clear();
            std::stringstream list(argv[i + 1]);
            for (std::string n; std::getline(list, n, ',');) sizes.push_back(std::stoll(n));
        } else if (a == "--seconds") {
            seconds = std::stod(argv[i + 1]);
        } else if (a == "--clients") {
            clients = std::stoi(argv[i + 1]);
        } else if (a == "--rate-limit") {
            rateLimit = std::stoi(argv[i + 1]);
        }
    }
    fs::path dir = fs::temp_directory_path() / ("pendori-bench-server-" + std::to_string(::getpid()));
    fs::create_directories(dir);

    std::vector<Engine> engines;
    engines.push_back({"SQLite",
                       [&](int64_t n) { return "sqlite:" + (dir / ("p" + std::to_string(n) + ".db")).string(); },
                       [](const std::string& url) { return std::make_unique<server::SqliteConnection>(url.substr(7)); },
                       [](const std::string&) {}});
    if (const char* pg = std::getenv("PENDORI_TEST_POSTGRES"); pg && *pg) {
        std::string base = pg;
        engines.push_back({"PostgreSQL",
                           [base](int64_t n) {
                               std::string name = "pendori_bench_" + std::to_string(n);
                               server::PostgresConnection admin(base + "/postgres");
                               admin.Script("DROP DATABASE IF EXISTS " + name + " WITH (FORCE)");
                               admin.Script("CREATE DATABASE " + name);
                               return base + "/" + name;
                           },
                           [](const std::string& url) { return std::make_unique<server::PostgresConnection>(url); },
                           [base](const std::string& url) {
                               server::PostgresConnection admin(base + "/postgres");
                               admin.Script("DROP DATABASE IF EXISTS " + url.substr(url.rfind('/') + 1) +
                                            " WITH (FORCE)");
                           }});
    } else {
        std::printf("PostgreSQL: skipped (run under tests/server/with_postgres.sh to include it)\n");
    }

    // The baseline: cpp-httplib alone with the same threads, answering a constant text.
    httplib::Server bare;
    bare.new_task_queue = [] { return new httplib::ThreadPool(kThreads); };
    bare.set_tcp_nodelay(true);
    const auto ok = [](const httplib::Request&, httplib::Response& res) { res.set_content("ok", "text/plain"); };
    bare.Get("/", ok);
    bare.Post("/", ok);
    int barePort = bare.bind_to_any_port("127.0.0.1");
    std::thread bareThread([&] { bare.listen_after_bind(); });

    std::printf("%d clients, %d server threads, up to %.1f s or %d requests per client per phase\n", clients, kThreads,
                seconds, kMaxRequestsPerClient);
    for (const Engine& engine : engines) {
        double rankAtSmallest = 0;
        for (int64_t players : sizes) {
            std::string url = engine.makeUrl(players);
            auto fillStart = Clock::now();
            {
                auto storage = server::Storage::Open(url, 1); // creates the schema
                auto db = engine.connect(url);
                Fill(*db, players);
            }
            double fillSeconds = std::chrono::duration<double>(Clock::now() - fillStart).count();
            auto storage = server::Storage::Open(url, kThreads);
            server::ServiceSettings settings;
            settings.idLimit = rateLimit;
            settings.addressLimit = rateLimit;
            server::Service service(*storage, settings, [] { return int64_t{1798000000}; });
            server::AddGameEndpoints(service);
            server::HttpOptions options;
            options.threads = kThreads;
            options.logRequests = false;
            server::HttpFrontEnd front(service, options);
            int port = front.Bind("127.0.0.1", 0);
            std::thread serving([&] { front.Run(); });

            // One rank: the sum over the per-star counts, which must not grow with the players.
            int lookups = 5000;
            for (int i = 0; i < 200; ++i) storage->RankFor(i * 7 % 2148); // warm caches
            auto rankStart = Clock::now();
            for (int i = 0; i < lookups; ++i) storage->RankFor((i * 104729) % 2148);
            double rankMicros = std::chrono::duration<double, std::micro>(Clock::now() - rankStart).count() / lookups;
            if (players == sizes.front()) rankAtSmallest = rankMicros;

            std::printf("%s, %lld players (filled in %.1f s); rank lookup %.1f us (%.2fx of %lld players)\n",
                        engine.name.c_str(), static_cast<long long>(players), fillSeconds, rankMicros,
                        rankAtSmallest > 0 ? rankMicros / rankAtSmallest : 0.0, static_cast<long long>(sizes.front()));
            Request bareGet = [](httplib::Client& http, std::mt19937&) {
                auto r = http.Get("/");
                return r && r->status == 200;
            };
            const auto postForm = [&](std::mt19937& random) {
                int64_t n = 1 + static_cast<int64_t>(random() % players);
                return server::Form::Encode({{"id", IdOf(n)},
                                             {"username", "player"},
                                             {"stars", std::to_string(random() % 2148)},
                                             {"leveltypes", "Wd: 30, Pr: 10, MS: 5, BS: 0"},
                                             {"purchasehistory", ""},
                                             {"otherinfo", "1.0.3 + Bazaar + Ads: 0 + Coins: 200"}});
            };
            Request barePost = [&](httplib::Client& http, std::mt19937& random) {
                auto r = http.Post("/", postForm(random), "application/x-www-form-urlencoded");
                return r && r->status == 200;
            };
            Request setUser = [&](httplib::Client& http, std::mt19937& random) {
                auto r = http.Post("/pendori/SetUser2.php", postForm(random), "application/x-www-form-urlencoded");
                return r && r->status == 200;
            };
            Request getUsers = [](httplib::Client& http, std::mt19937&) {
                auto r = http.Get("/pendori/GetUsers.php");
                return r && r->status == 200 && !r->body.empty();
            };
            // A first round of each warms what a running service has warm (the writer's pages, the log file at
            // its working size: the service's speed still rose from turn to turn through it); it is reported as
            // "cold", and the second round is the measurement.
            std::vector<std::pair<int, Request>> postKinds = {
                {barePort, bareGet}, {barePort, barePost}, {port, setUser}};
            auto coldPosts = Rotate(clients, seconds, postKinds);
            Report("SetUser2 (cold)", coldPosts[2], coldPosts[1], "bare POST of the same form");
            auto posts = Rotate(clients, seconds, postKinds);
            Report("SetUser2", posts[2], posts[0], "bare GET");
            Report("SetUser2", posts[2], posts[1], "bare POST of the same form");
            std::vector<std::pair<int, Request>> getKinds = {{barePort, bareGet}, {port, getUsers}};
            auto coldGets = Rotate(clients, seconds, getKinds);
            Report("GetUsers (cold)", coldGets[1], coldGets[0], "bare GET");
            auto gets = Rotate(clients, seconds, getKinds);
            Report("GetUsers", gets[1], gets[0], "bare GET");
            front.Stop();
            serving.join();
            engine.drop(url);
        }
    }
    bare.stop();
    bareThread.join();
    fs::remove_all(dir);
    return 0;
}
