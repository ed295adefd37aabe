/*
 * Sends posts through the service and checks both the answer's status and what the storage holds
 * afterwards. The validation tests spoil or drop one field of an otherwise good form at a time.
 * The rate limit tests restart the service with small limits and move the fixture's clock by hand,
 * so that windows begin and end without waiting.
 */
#include "ServiceFixture.h"

class ValidationTest : public ServiceFixture {};

// Every refused post answers 400 and stores nothing; the accepted edge values are stored.
TEST_F(ValidationTest, RefusesBadFieldsAndStoresNothing) {
    struct Case {
        std::string field, value;
        int status;
    };
    // Each of these letters takes two bytes in UTF-8, so the accepted name of 32 letters is 64
    // bytes long: the limit counts characters, not bytes.
    std::string persian32, persian33;
    for (int i = 0; i < 32; ++i) persian32 += "ش";
    persian33 = persian32 + "ش";
    // Limits are tested from both sides, such as 2147 and 2148 stars or 256 and 257 characters.
    // The name with \x01 is split into two literals because the b would otherwise be read as
    // another hex digit of the escape. The bytes c2 85 are the control character U+0085, refused
    // like those of ASCII.
    const std::vector<Case> cases = {
        {"id", "3F2B8C1E-9A4D-4E6F-8B2A-1C3D5E7F9A0B", 400},
        {"id", "3f2b8c1e9a4d4e6f8b2a1c3d5e7f9a0b", 400},
        {"id", "3f2b8c1e-9a4d-4e6f-8b2a-1c3d5e7f9a0", 400},
        {"id", "3f2b8c1e-9a4d-4e6f-8b2a-1c3d5e7f9a0bb", 400},
        {"id", "3f2b8c1e-9a4d-4e6f-8b2a-1c3d5e7f9a0g", 400},
        {"id", "{3f2b8c1e-9a4d-4e6f-8b2a-1c3d5e7f9a0}", 400},
        {"username", "", 400},
        {"username", persian33, 400},
        {"username", persian32, 200},
        {"username",
         "a\x01"
         "b",
         400},
        {"username", "a\x7f", 400},
        {"username", "a\xc2\x85", 400},
        {"username", "a#b", 400},
        {"username", "a;b", 400},
        {"username", "نام‌ها", 200}, // with a zero-width non-joiner, as Persian is written
        {"stars", "-1", 400},
        {"stars", "2148", 400},
        {"stars", "99999", 400},
        {"stars", "2147", 200},
        {"stars", "0", 200},
        {"stars", "", 400},
        {"stars", " 5", 400},
        {"stars", "+5", 400},
        {"stars", "1e3", 400},
        {"stars", "12a", 400},
        {"leveltypes", std::string(256, 'x'), 200},
        {"leveltypes", std::string(257, 'x'), 400},
        {"purchasehistory", "CoinPack_1,\nCoinPack_2", 400},
        {"otherinfo", std::string(300, 'y'), 400},
    };
    for (const Case& c : cases) {
        // Every case starts from good fields and replaces one value, so a 400 can be put down to
        // that field.
        Fields fields = PlayerFields(kIdA, "Aria", "7");
        for (auto& [name, value] : fields) {
            if (name == c.field) value = c.value;
        }
        auto reply = Call("POST", "/pendori/SetUser2.php", server::Form::Encode(fields));
        EXPECT_EQ(reply.status, c.status) << c.field << "=" << c.value << " -> " << reply.body;
        // Looks up the id as it was sent, so a malformed id that had been stored under its own
        // spelling would be found too.
        auto stored = storage_->FindPlayer(fields[0].second);
        EXPECT_EQ(stored.has_value(), c.status == 200) << c.field << "=" << c.value;
        if (stored) {
            EXPECT_EQ(stored->post.name, fields[1].second);
            // Most cases share kIdA, so a row left here would make a later refused case look as if
            // it had been stored.
            ASSERT_TRUE(storage_->RemovePlayer(fields[0].second));
        }
    }
}

TEST_F(ValidationTest, EveryFieldIsRequired) {
    for (const char* missing : {"id", "username", "stars", "leveltypes", "purchasehistory", "otherinfo"}) {
        Fields fields;
        for (auto& f : PlayerFields(kIdA, "Aria", "7")) {
            if (f.first != missing) fields.push_back(f);
        }
        EXPECT_EQ(Call("POST", "/pendori/SetUser2.php", server::Form::Encode(fields)).status, 400) << missing;
    }
    // In turn: no code, no id, no version, a malformed id, and a version of 65 characters.
    for (const std::string& form :
         std::vector<std::string>{"id=" + kIdA + "&version=1", "code=A&version=1", "code=A&id=" + kIdA,
                                  "code=A&id=x&version=1", "code=A&id=" + kIdA + "&version=" + std::string(65, 'v')}) {
        EXPECT_EQ(Call("POST", "/pendori/GiftCode.php", form).status, 400) << form;
    }
    EXPECT_FALSE(storage_->FindPlayer(kIdA));
}

class RateLimitTest : public ServiceFixture {};

TEST_F(RateLimitTest, LimitsEachIdAndEachAddressPerWindow) {
    auto settings = ServiceSettings();
    settings.idLimit = 3;
    settings.addressLimit = 5;
    settings.limitWindowSeconds = 120;
    Start(settings);
    // kStart is 40 seconds into its window (1798000000 % 120 = 40), so this steps back to
    // 1797999960. From there a refused post has the full 120 seconds to wait, and 119 seconds
    // later the same window still runs.
    now_ = kStart - kStart % 120; // the start of a window
    const std::string post = "/pendori/SetUser2.php";
    for (int i = 1; i <= 3; ++i) EXPECT_EQ(Call("POST", post, PlayerForm(kIdA, "Aria", std::to_string(i))).status, 200);
    auto limited = Call("POST", post, PlayerForm(kIdA, "Aria", "99"));
    EXPECT_EQ(limited.status, 429);
    ASSERT_EQ(limited.headers.size(), 1u);
    EXPECT_EQ(limited.headers[0], (std::pair<std::string, std::string>{"Retry-After", "120"}));
    EXPECT_EQ(storage_->FindPlayer(kIdA)->post.stars, 3) << "a refused post changes nothing";
    // Another player from another address is not held back by the first.
    EXPECT_EQ(Call("POST", post, PlayerForm(kIdB, "Sara", "1"), "10.0.0.2").status, 200);
    // The first address has one request left, whatever id it sends, then the table is refused too.
    EXPECT_EQ(Call("POST", post, PlayerForm(kIdC, "Ali", "1")).status, 200);
    // The refused post counted against the address as well: three accepted, one refused and the
    // one for kIdC make five, so this sixth request is over the limit.
    EXPECT_EQ(Call("GET", "/pendori/GetUsers.php").status, 429);
    now_ += 119;
    EXPECT_EQ(Call("GET", "/pendori/GetUsers.php").status, 429);
    now_ += 1; // a new window
    EXPECT_EQ(Call("POST", post, PlayerForm(kIdA, "Aria", "99")).status, 200);
    EXPECT_EQ(storage_->FindPlayer(kIdA)->post.stars, 99);
}

// Two services with storages of their own share just the database, so the third request can be
// refused only if the counts are kept there. The second request comes from another address, which
// leaves the id as the common key, and the clock stands still, so all three fall into one window.
// A code nobody added still answers 200 and still counts.
TEST_F(RateLimitTest, CountsAreSharedByEveryServiceOnTheDatabase) {
    auto settings = ServiceSettings();
    settings.idLimit = 2;
    Start(settings);
    auto otherStorage = server::Storage::Open(db_.Url(), 1);
    server::Service other(*otherStorage, settings, [this] { return now_.load(); });
    server::AddGameEndpoints(other);
    EXPECT_EQ(Call("POST", "/pendori/GiftCode.php", GiftForm("X", kIdA)).status, 200);
    EXPECT_EQ(other.Handle({"POST", "/pendori/GiftCode.php", "", GiftForm("X", kIdA), "10.1.1.1"}).status, 200);
    EXPECT_EQ(Call("POST", "/pendori/GiftCode.php", GiftForm("X", kIdA)).status, 429);
}
