/*
 * Tests the server from its command line down to real processes. The first tests run commands
 * inside the test process and read their status and output; the later ones start server processes
 * and talk to them over sockets. The database behind the URL is the shared state: a command or a
 * storage handle prepares it, a server changes it, and another command, handle or restarted server
 * shows what was kept. The process tests cover races between two servers, restart, sudden death,
 * HTTPS and an orderly stop.
 */
#include <gtest/gtest.h>
#include <httplib.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <atomic>
#include <mutex>
#include <set>
#include <sstream>
#include <thread>

#include "Form.h"
#include "ServerCommands.h"
#include "ServerProcess.h"
#include "SqliteConnection.h"
#include "Storage.h"
#include "TestDatabase.h"

using server::ServerCommands;

namespace {

// The two streams are kept apart because the tests expect help on the normal output and the reason
// for a refusal on the error output.
struct Outcome {
    int status;
    std::string out, err;
};

// Runs the command in this process with string streams in place of the console. Nothing but the
// database given with --db carries over from one call to the next.
Outcome Command(std::vector<std::string> args) {
    std::ostringstream out, err;
    int status = ServerCommands::Run(args, out, err);
    return {status, out.str(), err.str()};
}

// Gives the same id for the same number, so a player can be found again after a restart. IdOf(7)
// is 00000000-0000-4000-8000-000000000007: 36 characters and the terminator, which fit the buffer
// for any n that is not negative.
std::string IdOf(int n) {
    char id[40];
    std::snprintf(id, sizeof id, "00000000-0000-4000-8000-%012d", n);
    return id;
}

// The fields not under test hold fixed text, so two posts differ only by player and stars.
// PlayerForm(9, 7) is player p9 with 7 stars.
std::string PlayerForm(int n, int stars) {
    return server::Form::Encode({{"id", IdOf(n)},
                                 {"username", "p" + std::to_string(n)},
                                 {"stars", std::to_string(stars)},
                                 {"leveltypes", "Wd: 1"},
                                 {"purchasehistory", ""},
                                 {"otherinfo", "PC"}});
}

} // namespace

// Each step builds on the rows left by the one before, so the order matters. Status 1 marks a
// well-formed command that the data refuses, such as a second YALDA or a player already removed.
TEST(ServerCommandsTest, AdminCommandsWorkOnTheDatabase) {
    TestDatabase db;
    const std::string url = db.Url();
    auto r = Command({"gift", "add", "YALDA", "--coins", "50", "--uses", "3", "--expires", "2027-01-31", "--db", url});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(Command({"gift", "add", "YALDA", "--coins", "5", "--db", url}).status, 1) << "a code exists once";
    // Without --uses a code can be used once, which the listing below shows as 0/1. The listing
    // also puts FREE ahead of YALDA although it was added later.
    EXPECT_EQ(Command({"gift", "add", "FREE", "--coins", "10", "--db", url}).status, 0);
    r = Command({"gift", "list", "--db", url});
    // An expiry given as a bare date includes that whole day: 2027-01-31 is refused from midnight
    // UTC of 2027-02-01.
    EXPECT_EQ(r.out,
              "FREE\tcoins 10\tused 0/1\tno expiry\n"
              "YALDA\tcoins 50\tused 0/3\trefused from 2027-02-01T00:00:00Z\n");
    EXPECT_EQ(Command({"version", "set", "1.0.4", "--db", url}).status, 0);
    EXPECT_EQ(Command({"version", "show", "--db", url}).out, "1.0.4\n");

    {
        // The block gives up this storage handle before the next command opens the same database.
        auto storage = server::Storage::Open(url);
        server::PlayerPost p{IdOf(1), "Aria", 12, "", "", ""};
        storage->SavePlayer(p, 0);
        p = {IdOf(2), "Sara", 40, "", "", ""};
        storage->SavePlayer(p, 0);
    }
    // The columns are rank, stars, id and name. Sara with 40 stars stands above Aria with 12,
    // although Aria was saved first.
    EXPECT_EQ(Command({"players", "top", "--db", url}).out,
              "1\t40\t" + IdOf(2) + "\tSara\n2\t12\t" + IdOf(1) + "\tAria\n");
    EXPECT_NE(Command({"players", "show", IdOf(1), "--db", url}).out.find("rank\t2\n"), std::string::npos);
    EXPECT_EQ(Command({"players", "remove", IdOf(2), "--db", url}).status, 0);
    EXPECT_EQ(Command({"players", "remove", IdOf(2), "--db", url}).status, 1);
    // With Sara gone Aria moves from rank 2 to 1, so the removal must reach the ranks as well as
    // the row.
    EXPECT_EQ(Command({"players", "top", "--db", url}).out, "1\t12\t" + IdOf(1) + "\tAria\n");
}

// Status 2 marks a command line that is wrong in itself, unlike the status 1 of a command the data
// refuses. The serve cases must be refused before any serving starts, because they run inside the
// test process.
TEST(ServerCommandsTest, RefusesBadArgumentsAndHelpsOnEveryCommand) {
    TestDatabase db;
    const std::string url = db.Url();
    for (const std::vector<std::string>& bad : std::vector<std::vector<std::string>>{
             {"gift", "add", "X", "--db", url},
             {"gift", "add", "X", "--coins", "0", "--db", url},
             {"gift", "add", "X", "--coins", "ten", "--db", url},
             {"gift", "add", "X", "--coins", "5", "--expires", "2027-02-30", "--db", url},
             {"gift", "add", "X", "--coins", "5", "--expires", "tomorrow", "--db", url},
             {"gift", "add", "A B", "--coins", "5", "--db", url},
             {"gift", "add", "X", "--coins", "5", "--colour", "red", "--db", url},
             {"version", "set", "--db", url},
             {"players", "remove", "--db", url},
             {"serve", "--listen", "nowhere", "--db", url},
             {"serve", "--tls-cert", "a.pem", "--db", url},
             {"fly"},
             {}}) {
        auto r = Command(bad);
        EXPECT_EQ(r.status, 2) << testing::PrintToString(bad);
        EXPECT_FALSE(r.err.empty());
    }
    EXPECT_TRUE(server::Storage::Open(url)->ListGifts().empty()) << "no refused command stored anything";
    // None of these gives --db, and some lack a required argument, such as the version to set.
    // Help must therefore be answered before the arguments are checked.
    for (const std::vector<std::string>& help : std::vector<std::vector<std::string>>{{"--help"},
                                                                                      {"serve", "--help"},
                                                                                      {"gift", "add", "--help"},
                                                                                      {"gift", "list", "--help"},
                                                                                      {"version", "set", "--help"},
                                                                                      {"players", "top", "--help"},
                                                                                      {"players", "remove", "--help"},
                                                                                      {"gift", "--help"}}) {
        auto r = Command(help);
        EXPECT_EQ(r.status, 0) << testing::PrintToString(help);
        EXPECT_NE(r.out.find("usage"), std::string::npos) << testing::PrintToString(help);
    }
}

TEST(ServerCommandsTest, ExpiryDates) {
    // A bare date gives the first second after that day, in Unix time: 1970-01-01 ends at 86400. A
    // full time, as in the next check, is taken as it stands.
    EXPECT_EQ(ServerCommands::ParseExpiry("1970-01-01"), 86400);
    EXPECT_EQ(ServerCommands::ParseExpiry("2026-12-24T20:00:00Z"), 1798142400);
    // 2026 is no leap year, so 29 February is refused. A time needs both the T and the closing Z.
    for (const char* bad : {"2026-13-01", "2026-02-29", "2026-12-24 20:00:00", "2026-12-24T20:00:00", "26-12-24", ""}) {
        EXPECT_EQ(ServerCommands::ParseExpiry(bad), std::nullopt) << bad;
    }
}

// One code with one use left, 50 players at once, spread over two server processes on one database: it pays
// exactly once.
TEST(ServerProcessTest, AGiftCodeWithOneUsePaysOnceUnderARace) {
    TestDatabase db;
    ASSERT_EQ(Command({"gift", "add", "LAST", "--coins", "70", "--db", db.Url()}).status, 0);
    // Two processes share no memory, so the use limit has to hold in the database and not through
    // a lock inside one server.
    ServerProcess first(db.Url()), second(db.Url());
    std::atomic<int> paid{0}, refused{0}, failed{0};
    std::vector<std::thread> clients;
    std::atomic<bool> go{false};
    for (int i = 0; i < 50; ++i) {
        clients.emplace_back([&, i] {
            // Odd players go to the first server and even ones to the second, 25 each.
            httplib::Client http("127.0.0.1", i % 2 ? first.Port() : second.Port());
            std::string form = server::Form::Encode({{"code", "LAST"}, {"id", IdOf(i)}, {"version", "1.0.3"}});
            while (!go) std::this_thread::yield();
            auto r = http.Post("/pendori/GiftCode.php", form, "application/x-www-form-urlencoded");
            // An answer of 200 with any other body is counted nowhere, and the exact totals below
            // then fail.
            if (!r || r->status != 200) {
                ++failed;
                ADD_FAILURE() << "request failed: "
                              << (r ? std::to_string(r->status) + " " + r->body : httplib::to_string(r.error()));
            } else if (r->body == "70") {
                ++paid;
            } else if (r->body == "null") {
                ++refused;
            }
        });
    }
    // Clients wait on this flag so that their posts go out close together instead of one by one as
    // the threads start.
    go = true;
    for (auto& c : clients) c.join();
    EXPECT_EQ(failed, 0);
    EXPECT_EQ(paid, 1);
    EXPECT_EQ(refused, 49);
    EXPECT_EQ(Command({"gift", "list", "--db", db.Url()}).out, "LAST\tcoins 70\tused 1/1\tno expiry\n");
}

// SIGTERM stops the server with status 0; a new one on the same database answers exactly as before.
TEST(ServerProcessTest, RestartKeepsEverything) {
    TestDatabase db;
    Command({"version", "set", "2.0.0", "--db", db.Url()});
    Command({"gift", "add", "TWICE", "--coins", "9", "--uses", "2", "--db", db.Url()});
    std::string table;
    {
        // The first server and its client live only in this block, so the second server starts
        // after the first has stopped.
        ServerProcess server(db.Url());
        httplib::Client http("127.0.0.1", server.Port());
        for (int i = 0; i < 5; ++i) {
            ASSERT_EQ(
                http.Post("/pendori/SetUser2.php", PlayerForm(i, i * 3), "application/x-www-form-urlencoded")->status,
                200);
        }
        std::string form = server::Form::Encode({{"code", "TWICE"}, {"id", IdOf(1)}, {"version", "2.0.0"}});
        ASSERT_EQ(http.Post("/pendori/GiftCode.php", form, "application/x-www-form-urlencoded")->body, "9");
        table = http.Get("/pendori/GetUsers.php")->body;
        EXPECT_EQ(table, "p4#12;p3#9;p2#6;p1#3;p0#0;");
        EXPECT_EQ(server.Stop(), 0);
    }
    ServerProcess server(db.Url());
    httplib::Client http("127.0.0.1", server.Port());
    EXPECT_EQ(http.Get("/pendori/GetUsers.php")->body, table);
    EXPECT_EQ(http.Get("/pendori/GetGameVersion.php")->body, "2.0.0");
    // TWICE has two uses and player 1 took one before the restart. Player 1 is refused as a
    // repeat, player 2 gets the last use, and player 3 finds none left; another order of calls
    // would give other answers.
    auto again = [&](int player) {
        std::string form = server::Form::Encode({{"code", "TWICE"}, {"id", IdOf(player)}, {"version", "2.0.0"}});
        return http.Post("/pendori/GiftCode.php", form, "application/x-www-form-urlencoded")->body;
    };
    EXPECT_EQ(again(1), "null");
    EXPECT_EQ(again(2), "9");
    EXPECT_EQ(again(3), "null");
    // Of the kept players p4 with 12 and p3 with 9 are above 7 stars, so the newcomer ranks third.
    EXPECT_EQ(http.Post("/pendori/SetUser2.php", PlayerForm(9, 7), "application/x-www-form-urlencoded")->body,
              "3#p9#7");
}

// kill -9 while clients post: every post the server answered 200 is in the database after a restart, the
// database opens clean, and the per-star counts still match the players.
TEST(ServerProcessTest, EveryAcknowledgedWriteSurvivesKillNine) {
    TestDatabase db;
    // Guards the set of acknowledged posts, which six clients fill while the main thread watches
    // its size.
    std::mutex mutex;
    std::set<int> acknowledged;
    {
        ServerProcess server(db.Url());
        std::atomic<bool> stop{false};
        // Hands each post its own number across all clients, so no player is posted twice and the
        // stars expected later follow from the number alone.
        std::atomic<int> next{0};
        std::vector<std::thread> clients;
        for (int c = 0; c < 6; ++c) {
            clients.emplace_back([&] {
                httplib::Client http("127.0.0.1", server.Port());
                // Bounds the wait for an answer that will not come once the server is killed, so
                // the threads can be joined.
                http.set_read_timeout(2, 0);
                for (int k = 0; k < 5000 && !stop; ++k) {
                    int n = next++;
                    auto r = http.Post("/pendori/SetUser2.php", PlayerForm(n, n % 2148),
                                       "application/x-www-form-urlencoded");
                    // Only an answered post is recorded. One cut off by the kill may or may not be
                    // stored, and the test claims nothing about it.
                    if (r && r->status == 200) {
                        std::lock_guard lock(mutex);
                        acknowledged.insert(n);
                    }
                }
            });
        }
        // Waits until 150 posts are acknowledged, for at most about 20 seconds. If the time runs
        // out the kill still happens, and the size check after the block fails.
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            std::lock_guard lock(mutex);
            if (acknowledged.size() >= 150) break;
        }
        // The kill comes before the stop flag so that clients are still posting when the process
        // dies. The other order could let them finish first and test an idle server.
        server.Kill();
        stop = true;
        for (auto& c : clients) c.join();
    }
    ASSERT_GE(acknowledged.size(), 150u);
    if (!db.IsPostgres()) {
        // Checks the file before a new server opens it. The substr drops the seven-character
        // prefix of the URL and leaves the path.
        server::SqliteConnection raw(db.Url().substr(7));
        EXPECT_EQ(raw.Query("PRAGMA integrity_check").at(0).at(0), "ok");
    }
    ServerProcess restarted(db.Url());
    auto storage = server::Storage::Open(db.Url(), 1);
    for (int n : acknowledged) {
        auto p = storage->FindPlayer(IdOf(n));
        ASSERT_TRUE(p) << "acknowledged post " << n << " is lost";
        EXPECT_EQ(p->post.stars, n % 2148);
    }
    // The counts behind the ranks agree with the rows: the lowest player's rank is the number of players above.
    auto all = storage->TopPlayers(1000000);
    ASSERT_FALSE(all.empty());
    // Counts strictly greater stars only, so players who tie for last do not push each other down.
    // With 150 players above, each of them has rank 151.
    int64_t above = 0;
    for (auto& p : all) above += p.stars > all.back().stars;
    EXPECT_EQ(storage->FindPlayer(all.back().id)->rank, above + 1);
}

// The version is set beforehand so that the HTTPS request has a known answer to compare.
TEST(ServerProcessTest, ServesHttpsWithTheGivenCertificate) {
    TestDatabase db;
    if (db.IsPostgres()) GTEST_SKIP() << "HTTPS does not depend on the database";
    std::string cert = (db.Dir() / "cert.pem").string(), key = (db.Dir() / "key.pem").string();
    // Makes a self-signed certificate, with -nodes leaving the key without a passphrase.
    std::string make = "openssl req -x509 -newkey rsa:2048 -nodes -days 1 -subj /CN=127.0.0.1 -keyout " + key +
                       " -out " + cert + " 2>/dev/null";
    ASSERT_EQ(std::system(make.c_str()), 0) << "openssl is needed to make a test certificate";
    Command({"version", "set", "1.0.3", "--db", db.Url()});
    ServerProcess server(db.Url(), {"--tls-cert", cert, "--tls-key", key});
    httplib::SSLClient https("127.0.0.1", server.Port());
    // No authority vouches for the self-signed certificate, so the client would refuse the
    // connection if it verified it.
    https.enable_server_certificate_verification(false);
    auto r = https.Get("/pendori/GetGameVersion.php");
    ASSERT_TRUE(r) << httplib::to_string(r.error());
    EXPECT_EQ(r->body, "1.0.3");
    httplib::Client plain("127.0.0.1", server.Port());
    EXPECT_FALSE(plain.Get("/pendori/GetGameVersion.php")) << "plain HTTP is not answered on the HTTPS port";
}

// SIGTERM while a request is half sent: the server still reads the rest, answers it in full, then exits 0.
TEST(ServerProcessTest, SigtermFinishesTheRequestInFlight) {
    TestDatabase db;
    ServerProcess server(db.Url());
    // A raw socket lets the test send one request in two parts with the signal between them.
    int sock = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(server.Port()));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(connect(sock, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    std::string body = PlayerForm(1, 77);
    std::string head =
        "POST /pendori/SetUser2.php HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: "
        "application/x-www-form-urlencoded\r\nContent-Length: " +
        std::to_string(body.size()) + "\r\n\r\n";
    // The header announces the full length but only 20 bytes of the body follow, so the server has
    // to wait for more.
    std::string first = head + body.substr(0, 20);
    ASSERT_EQ(send(sock, first.data(), first.size(), 0), static_cast<ssize_t>(first.size()));
    std::this_thread::sleep_for(std::chrono::milliseconds(200)); // the server is now reading the body
    server.Terminate();
    // Gives the server time to act on the signal before the rest arrives; sent at once, the
    // request might be complete before the stop began.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    std::string rest = body.substr(20);
    ASSERT_EQ(send(sock, rest.data(), rest.size(), 0), static_cast<ssize_t>(rest.size()));
    std::string answer;
    char buffer[1024];
    // Five seconds without data end the read loop below, so a server that never answers fails the
    // test instead of hanging it. The loop otherwise ends when the server closes the connection.
    timeval timeout{5, 0};
    setsockopt(sock, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
    for (ssize_t n; (n = recv(sock, buffer, sizeof buffer, 0)) > 0;) answer.append(buffer, static_cast<size_t>(n));
    close(sock);
    // Searching backwards from position 0 can match only at the start, so this tests the status
    // line. The next check compares the last seven characters, the length of 1#p1#77.
    EXPECT_EQ(answer.rfind("HTTP/1.1 200", 0), 0u) << answer;
    EXPECT_EQ(answer.substr(answer.size() - 7), "1#p1#77") << answer;
    EXPECT_EQ(server.Stop(), 0);
    // Read after the server has exited, which shows that the late post was stored as well as
    // answered.
    EXPECT_EQ(server::Storage::Open(db.Url())->FindPlayer(IdOf(1))->post.stars, 77);
}
