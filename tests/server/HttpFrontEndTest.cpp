#include "ServiceFixture.h"

using server::Form;

namespace {

struct Exchange {
    const char* method;
    std::string path;
    std::string body;
    int status;
    std::string answer; // exact body; "*" accepts any body of an error answer
};

// Sends one exchange over HTTP as the game does (URL-encoded form, UTF-8) and checks status, body and type.
void Expect(httplib::Client& http, const Exchange& e, size_t step) {
    httplib::Result r = std::string(e.method) == "GET" ? http.Get(e.path.c_str())
                        : std::string(e.method) == "DELETE"
                            ? http.Delete(e.path.c_str())
                            : http.Post(e.path.c_str(), e.body, "application/x-www-form-urlencoded");
    ASSERT_TRUE(r) << "step " << step << " " << e.path;
    EXPECT_EQ(r->status, e.status) << "step " << step << " " << e.method << " " << e.path << " " << e.body;
    if (e.answer != "*") {
        EXPECT_EQ(r->body, e.answer) << "step " << step << " " << e.path;
    }
    EXPECT_EQ(r->get_header_value("Content-Type"), "text/plain; charset=utf-8") << "step " << step;
}

} // namespace

class ContractTest : public ServiceFixture {};

// The whole conversation of three players with the service, in order, with the exact answers the game parses.
TEST_F(ContractTest, AnswersTheGameByteForByte) {
    storage_->PublishVersion("1.0.3");
    storage_->AddGift({"NOWRUZ", 50, 2, 0, std::nullopt}, kStart);
    storage_->AddGift({"ONCE", 20, 1, 0, std::nullopt}, kStart);
    storage_->AddGift({"OLD", 10, 5, 0, kStart}, kStart - 100);
    const std::string setUser = "/pendori/SetUser2.php", getUsers = "/pendori/GetUsers.php",
                      gift = "/pendori/GiftCode.php";
    const std::string nameA = "کاربر3f2b8c";
    const std::vector<Exchange> table = {
        {"GET", "/pendori/GetGameVersion.php", "", 200, "1.0.3"},
        {"GET", getUsers, "", 200, ""},
        {"POST", setUser, PlayerForm(kIdA, nameA, "42"), 200, "1#" + nameA + "#42"},
        {"POST", setUser, PlayerForm(kIdB, "Sara", "100"), 200, "1#Sara#100"},
        // Equal stars share a rank: 1 + the players with strictly more.
        {"POST", setUser, PlayerForm(kIdC, "Ali Reza", "42"), 200, "2#Ali Reza#42"},
        // Ties are listed by who reached the score first.
        {"GET", getUsers, "", 200, "Sara#100;" + nameA + "#42;Ali Reza#42;"},
        // A new name with the same stars keeps the player's place among equals.
        {"POST", setUser, PlayerForm(kIdA, "Aria", "42"), 200, "2#Aria#42"},
        {"GET", getUsers, "", 200, "Sara#100;Aria#42;Ali Reza#42;"},
        {"POST", setUser, PlayerForm(kIdC, "Ali Reza", "0043"), 200, "2#Ali Reza#43"},
        {"POST", setUser, PlayerForm(kIdB, "Sara", "0"), 200, "3#Sara#0"},
        {"GET", getUsers, "", 200, "Ali Reza#43;Aria#42;Sara#0;"},
        // Reaching 42 again now is later than Aria reached it.
        {"POST", setUser, PlayerForm(kIdC, "Ali Reza", "42"), 200, "1#Ali Reza#42"},
        {"GET", getUsers, "", 200, "Aria#42;Ali Reza#42;Sara#0;"},
        // Gift codes: coins once per player, up to the use limit, never after expiry, spaces around ignored.
        {"POST", gift, GiftForm("NOWRUZ", kIdA), 200, "50"},
        {"POST", gift, GiftForm("NOWRUZ", kIdA), 200, "null"},
        {"POST", gift, GiftForm(" NOWRUZ ", kIdB), 200, "50"},
        {"POST", gift, GiftForm("NOWRUZ", kIdC), 200, "null"},
        {"POST", gift, GiftForm("nowruz", kIdC), 200, "null"},
        {"POST", gift, GiftForm("ONCE", kIdC), 200, "20"},
        {"POST", gift, GiftForm("OLD", kIdC), 200, "null"},
        {"POST", gift, GiftForm("NO-SUCH-CODE", kIdC), 200, "null"},
        {"POST", gift, GiftForm(std::string(65, 'X'), kIdC), 200, "null"},
        // Wrong methods, unknown paths, malformed forms.
        {"POST", getUsers, "a=1", 405, "*"},
        {"POST", "/pendori/GetGameVersion.php", "", 405, "*"},
        {"GET", setUser, "", 405, "*"},
        {"GET", gift, "", 405, "*"},
        {"DELETE", setUser, "", 405, "*"},
        {"GET", "/pendori/setuser2.php", "", 404, "*"},
        {"GET", "/pendori/", "", 404, "*"},
        {"GET", "/GetUsers.php", "", 404, "*"},
        {"POST", "/pendori/Analytics.php", "a=1", 404, "*"},
        {"POST", setUser, "id=%zz", 400, "*"},
        {"POST", setUser, "id=%E2%82", 400, "*"},
        {"POST", setUser, PlayerForm(kIdA, "Aria", "42") + "&id=" + kIdB, 400, "*"},
        {"POST", gift, "code=NOWRUZ&id=" + kIdC, 400, "*"},
        {"POST", setUser, std::string(9000, 'a'), 413, "*"},
        {"GET", "/healthz", "", 200, "ok"},
        // None of the refused requests changed the table.
        {"GET", getUsers, "", 200, "Aria#42;Ali Reza#42;Sara#0;"},
    };
    for (size_t i = 0; i < table.size(); ++i) Expect(Http(), table[i], i);
}

TEST_F(ContractTest, WrongMethodNamesTheRightOneAndOtherBodiesAreRefused) {
    auto r = Http().Get("/pendori/SetUser2.php");
    ASSERT_TRUE(r);
    EXPECT_EQ(r->get_header_value("Allow"), "POST");
    r = Http().Post("/pendori/SetUser2.php", PlayerForm(kIdA, "Aria", "1"), "application/json");
    ASSERT_TRUE(r);
    EXPECT_EQ(r->status, 415);
    EXPECT_EQ(storage_->FindPlayer(kIdA), std::nullopt);
}

TEST_F(ContractTest, VersionRequestFailsUntilOneIsPublished) {
    auto r = Http().Get("/pendori/GetGameVersion.php");
    ASSERT_TRUE(r);
    EXPECT_EQ(r->status, 404);
    storage_->PublishVersion("1.1.0-بتا");
    r = Http().Get("/pendori/GetGameVersion.php");
    ASSERT_TRUE(r);
    EXPECT_EQ(r->status, 200);
    EXPECT_EQ(r->body, "1.1.0-بتا");
}

TEST_F(ContractTest, TableHoldsTheTopRowsOfTheSetting) {
    auto settings = ServiceSettings();
    settings.topPlayers = 3;
    Start(settings);
    for (int i = 0; i < 5; ++i) {
        char id[40];
        std::snprintf(id, sizeof id, "00000000-0000-4000-8000-%012d", i);
        ASSERT_EQ(Call("POST", "/pendori/SetUser2.php", PlayerForm(id, "p" + std::to_string(i), std::to_string(i * 10)))
                      .status,
                  200);
    }
    EXPECT_EQ(Call("GET", "/pendori/GetUsers.php").body, "p4#40;p3#30;p2#20;");
    // The rank counts every player, not only those in the table.
    EXPECT_EQ(Call("POST", "/pendori/SetUser2.php", PlayerForm(kIdA, "late", "5")).body, "5#late#5");
}
