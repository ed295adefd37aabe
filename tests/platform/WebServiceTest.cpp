/*
 * Exercises the networking layer over real sockets on the loopback address. Requests go out
 * through the curl service and complete only while the test polls it, so the server's record is
 * read after the request is done. The reachability tests open plain connections, first directly
 * and then through a probe that works beside the test and reports into a shared Reachability
 * object. Encoding and identifier tests need no server.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <regex>
#include <set>
#include <thread>

#include "platform/CurlWebService.h"
#include "platform/Guid.h"
#include "platform/Reachability.h"
#include "platform/ReachabilityProbe.h"
#include "platform/UrlEncoding.h"
#include "platform/WebService.h"
#include "support/LoopbackHttpServer.h"

namespace {

using namespace std::chrono_literals;
using testing_support::LoopbackHttpServer;

// Polls as the frame loop does until the request is done, giving up after a bounded wait.
void PollUntilDone(platform::WebService& web, const platform::WebRequest& r, std::chrono::milliseconds limit = 5s) {
    // The steady clock keeps the limit valid when the system time is changed. Running out of time
    // is not reported here, so callers check Done or Succeeded themselves.
    auto end = std::chrono::steady_clock::now() + limit;
    while (!r.Done() && std::chrono::steady_clock::now() < end) {
        web.Poll();
        std::this_thread::sleep_for(5ms);
    }
}

// A port nothing listens on: bound once and closed again.
int ClosedPort() {
    // The server is destroyed on return, after its port number has been read, which frees the
    // port.
    LoopbackHttpServer s(200, "");
    return s.Port();
}

TEST(UrlEncoding, KeepsOnlyUnreservedCharactersAndEncodesUtf8Bytes) {
    EXPECT_EQ(platform::UrlEncoding::Encode("aZ09-._~"), "aZ09-._~");
    EXPECT_EQ(platform::UrlEncoding::Encode(" &=+#?%\n"), "%20%26%3D%2B%23%3F%25%0A");
    // Each letter is two bytes in UTF-8 and each byte gets its own escape: the first letter,
    // U+0633, becomes %D8%B3.
    EXPECT_EQ(platform::UrlEncoding::Encode("سیب"), "%D8%B3%DB%8C%D8%A8");
    EXPECT_EQ(platform::WebService::EncodeForm({{"id", "a b"}, {"username", "x&y=z"}, {"empty", ""}}),
              "id=a%20b&username=x%26y%3Dz&empty=");
}

TEST(Guid, VersionFourLowerCaseAndNeverTheSameTwice) {
    std::set<std::string> seen;
    for (int i = 0; i < 200; ++i) {
        std::string g = platform::Guid::NewV4();
        // The third group must start with 4, the version, and the fourth with 8, 9, a or b, the
        // variant bits.
        ASSERT_TRUE(
            std::regex_match(g, std::regex("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}")))
            << g;
        seen.insert(g);
    }
    // A set drops duplicates, so 200 entries after 200 insertions mean that no identifier
    // repeated.
    EXPECT_EQ(seen.size(), 200u);
}

TEST(CurlWebService, AnswersArriveThroughPollingWithTheirBodyUntrimmed) {
    LoopbackHttpServer server(200, "3#نام#12\n");
    platform::CurlWebService web({});
    auto r = web.Get(server.Url("/pendori/GetUsers.php"));
    // Even if the server has already replied, the request stays open until Poll delivers the
    // result, so this check does not race with the network.
    EXPECT_FALSE(r->Done());
    EXPECT_EQ(web.Pending().size(), 1u);
    PollUntilDone(web, *r);
    ASSERT_TRUE(r->Succeeded()) << r->Error();
    EXPECT_EQ(r->Text(), "3#نام#12\n");
    EXPECT_TRUE(web.Pending().empty());
    ASSERT_EQ(server.Requests().size(), 1u);
    // Searching backwards from position 0 can match only at the start, so this is a prefix test on
    // the request line.
    EXPECT_EQ(server.Requests()[0].rfind("GET /pendori/GetUsers.php HTTP/1.1\r\n", 0), 0u);
}

// Started behind the loading screen or not, the first request works, and a service that never asked anything
// closes cleanly.
TEST(CurlWebService, StartingInTheBackgroundServesTheFirstRequest) {
    {
        platform::CurlWebService idle({});
        idle.StartInBackground();
    }
    LoopbackHttpServer server(200, "1.0.3");
    platform::CurlWebService web({});
    web.StartInBackground();
    // The repeated call checks that starting twice does no harm to the request that follows.
    web.StartInBackground();
    auto r = web.Get(server.Url("/pendori/GetGameVersion.php"));
    PollUntilDone(web, *r);
    ASSERT_TRUE(r->Succeeded()) << r->Error();
    EXPECT_EQ(r->Text(), "1.0.3");
}

TEST(CurlWebService, PostsTheFormUrlEncoded) {
    LoopbackHttpServer server(200, "null");
    platform::CurlWebService web({});
    auto r = web.Post(server.Url("/pendori/GiftCode.php"), {{"code", "عید & #1"}, {"id", "x"}});
    PollUntilDone(web, *r);
    ASSERT_TRUE(r->Succeeded()) << r->Error();
    std::string got = server.Requests().at(0);
    EXPECT_EQ(got.rfind("POST /pendori/GiftCode.php", 0), 0u);
    EXPECT_NE(got.find("Content-Type: application/x-www-form-urlencoded"), std::string::npos);
    // The body begins after the blank line that ends the headers; the 4 skips the two line breaks
    // just found. Spaces are sent as %20, not as a plus sign.
    EXPECT_EQ(got.substr(got.find("\r\n\r\n") + 4), "code=%D8%B9%DB%8C%D8%AF%20%26%20%231&id=x");
}

TEST(CurlWebService, ErrorStatusesRefusedConnectionsAndSilentServersFail) {
    {
        LoopbackHttpServer server(500, "oops");
        platform::CurlWebService web({});
        auto r = web.Get(server.Url());
        PollUntilDone(web, *r);
        EXPECT_TRUE(r->Done());
        EXPECT_FALSE(r->Succeeded());
        // An HTTP error still carries its status, so callers can tell a 500 from a connection that
        // was refused.
        EXPECT_EQ(r->Status(), 500);
    }
    {
        platform::CurlWebService web({});
        auto r = web.Get("http://127.0.0.1:" + std::to_string(ClosedPort()) + "/");
        PollUntilDone(web, *r);
        EXPECT_TRUE(r->Done());
        EXPECT_FALSE(r->Succeeded());
    }
    {
        // With the last argument true the server accepts the request but stays silent, so only the
        // client's own timeout can end it.
        LoopbackHttpServer server(200, "", true);
        platform::CurlWebService::Options o;
        o.totalTimeoutMs = 300;
        platform::CurlWebService web(o);
        auto r = web.Get(server.Url());
        // The 3 s limit is ten times the 300 ms timeout, so a slow machine does not fail the test
        // while a missing timeout does.
        PollUntilDone(web, *r, 3s);
        EXPECT_TRUE(r->Done()) << "a server that never answers must not keep the request for good";
        EXPECT_FALSE(r->Succeeded());
    }
}

TEST(CurlWebService, OnlyWebSchemesAreFetched) {
    platform::CurlWebService web({});
    // An unsupported scheme fails through the request like a network error does; Get still returns
    // a request that can be polled.
    auto r = web.Get("file:///etc/hostname");
    PollUntilDone(web, *r);
    EXPECT_TRUE(r->Done());
    EXPECT_FALSE(r->Succeeded());
}

TEST(ReachabilityProbe, TargetsComeFromTheBaseAddress) {
    using T = platform::ReachabilityProbe::Target;
    struct Case {
        const char* url;
        const char* host;
        const char* port;
    };
    // A missing port follows the scheme, 443 for https and 80 for http. Brackets around an IPv6
    // address are removed, and an empty address gives an empty host with port 443.
    const Case cases[] = {{"https://pendori.example/", "pendori.example", "443"},
                          {"http://127.0.0.1:8123/x/", "127.0.0.1", "8123"},
                          {"http://[::1]:9000/", "::1", "9000"},
                          {"http://host", "host", "80"},
                          {"", "", "443"}};
    for (const Case& c : cases) {
        T t = T::FromUrl(c.url);
        EXPECT_EQ(t.host, c.host) << c.url;
        EXPECT_EQ(t.port, c.port) << c.url;
    }
}

TEST(ReachabilityProbe, ReportsWhetherTheHostTakesAConnectionUnlessOverridden) {
    LoopbackHttpServer server(200, "");
    EXPECT_TRUE(platform::ReachabilityProbe::CanConnect({"127.0.0.1", std::to_string(server.Port())}, 1s));
    EXPECT_FALSE(platform::ReachabilityProbe::CanConnect({"127.0.0.1", std::to_string(ClosedPort())}, 1s));
    // An empty host has nothing to connect to and must come back as unreachable.
    EXPECT_FALSE(platform::ReachabilityProbe::CanConnect({"", "443"}, 1s));

    platform::Reachability reachability(false);
    // Without an override the probe's result decides what IsReachable returns.
    reachability.ClearOverride();
    {
        platform::ReachabilityProbe probe(reachability, {"127.0.0.1", std::to_string(server.Port())}, 50ms, 1s);
        // Waits up to 200 times 5 ms, about a second, for the first finished round, since the
        // probe works in parallel with the test.
        for (int i = 0; i < 200 && probe.Rounds() == 0; ++i) std::this_thread::sleep_for(5ms);
        EXPECT_TRUE(reachability.IsReachable());
        reachability.SetReachable(false);
        EXPECT_FALSE(reachability.IsReachable()) << "the driver's `network off` wins over the probe";
        // Dropping the override brings back the probe's own finding, which was kept while the
        // override hid it.
        reachability.ClearOverride();
        EXPECT_TRUE(reachability.IsReachable());
    }
    // The last finding was reachable, so a false result below has to come from this second probe.
    // The first one is already destroyed and cannot report over it.
    platform::ReachabilityProbe probe(reachability, {"127.0.0.1", std::to_string(ClosedPort())}, 50ms, 1s);
    for (int i = 0; i < 200 && probe.Rounds() == 0; ++i) std::this_thread::sleep_for(5ms);
    EXPECT_FALSE(reachability.IsReachable());
}

} // namespace
