#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "platform/Crypto.h"
#include "storage/SafePlayerPrefs.h"
#include "support/TestEngine.h"

namespace fs = std::filesystem;

namespace {

const std::string DefaultPassPhrase = "Kp4@Zt8!Wm3#Rv6$Qx2&";

// What the preferences file on disk holds right now.
std::map<std::string, std::string> OnDisk(const fs::path& dataDir) {
    std::ifstream in(dataDir / "prefs.json");
    if (!in) return {};
    return nlohmann::json::parse(in).get<std::map<std::string, std::string>>();
}

class SafePlayerPrefsTest : public ::testing::Test {
protected:
    SafePlayerPrefsTest() {
        engine().GetLog().SetSink(nullptr);
        engine().GetSettings().Set("PassPhrase", DefaultPassPhrase);
    }
    engine::Engine& engine() { return test.engine; }
    engine::PlayerPrefs& plain() { return test.engine.Prefs(); }
    fs::path dataDir() const { return test.dir.Path(); }

    testing_support::TestEngine test;
};

} // namespace

// Expected texts made with the command-line tool:
//   K=$(printf '%s' 'Kp4@Zt8!Wm3#Rv6$Qx2&' | openssl md5 -r | cut -d' ' -f1)   # cb49a74e750978ce7723a030a3890720
//   printf '%s' "$PLAIN" | openssl enc -des-ede -K $K -nosalt -base64 -A
// OpenSSL 3's default provider serves des-ede (two-key Triple DES, ECB); no legacy provider is needed.
TEST_F(SafePlayerPrefsTest, StoresTheOpenSslTextsAndSavesOnEveryWrite) {
    SafePlayerPrefs::SetString("WordsLevel", "1");
    EXPECT_EQ(OnDisk(dataDir()), (std::map<std::string, std::string>{{"ZDwETUUwL8TsXaSedsoymA==", "Dc6WkvdvTJg="}}));

    SafePlayerPrefs::SetString("Coin", "200");
    SafePlayerPrefs::SetString("UserName", "کاربر");
    SafePlayerPrefs::SetString("", "");
    const std::map<std::string, std::string> expected{
        {"ZDwETUUwL8TsXaSedsoymA==", "Dc6WkvdvTJg="}, // "WordsLevel" -> "1"
        {"e+Bf38wqty4=", "zaE92PBqVCg="},             // "Coin" -> "200"
        {"/oioJp3gank=", "/oioJp3gank="},             // "" -> ""
    };
    const auto disk = OnDisk(dataDir());
    for (const auto& [name, value] : expected) {
        EXPECT_EQ(plain().GetString(name), value) << name;
        ASSERT_TRUE(disk.count(name)) << name;
        EXPECT_EQ(disk.at(name), value) << name;
    }
    // "UserName" -> "کاربر" (10 UTF-8 bytes, two blocks)
    bool foundName = false;
    for (const auto& [name, value] : disk) foundName |= value == "1kBYDXkSDT9AqS4GGb0Law==";
    EXPECT_TRUE(foundName);
    EXPECT_EQ(disk.size(), 4u);
}

TEST_F(SafePlayerPrefsTest, StoredTextsFollowTheSizeRule) {
    // n bytes give 8 * (n / 8 + 1) cipher bytes, and c cipher bytes give 4 * ceil(c / 3) characters.
    auto storedLength = [](std::size_t n) {
        const std::size_t c = 8 * (n / 8 + 1);
        return 4 * ((c + 2) / 3);
    };
    ASSERT_EQ(storedLength(10), 24u);
    ASSERT_EQ(storedLength(0), 12u);
    std::set<std::string> before;
    for (std::size_t n = 0; n <= 33; ++n) {
        SCOPED_TRACE(n);
        SafePlayerPrefs::SetString(std::string(n, 'k'), std::string(n, 'v'));
        const auto disk = OnDisk(dataDir());
        ASSERT_EQ(disk.size(), before.size() + 1);
        for (const auto& [name, value] : disk) {
            if (before.count(name)) continue;
            EXPECT_EQ(name.size(), storedLength(n));
            EXPECT_EQ(value.size(), storedLength(n));
            if (n > 0) {
                EXPECT_NE(name, value); // different texts, different stored texts
            }
            before.insert(name);
        }
    }
}

TEST_F(SafePlayerPrefsTest, ReadsBackWhatWasWritten) {
    struct Case {
        std::string key;
        std::string value;
    };
    const std::vector<Case> cases{
        {"WordsLevel", "38"},
        {"Sound", ""}, // an empty value is still present
        {"UserName", "کاربر3f2a1b"},
        {"نام", "مقدار با فاصله و ۱۲۳"},
        {"DailyReward", "2026-03-20 10:00:00"},
        {"UserId", "0f8fad5b-d9cb-469f-a165-70867728950e"},
    };
    for (const auto& c : cases) SafePlayerPrefs::SetString(c.key, c.value);
    for (const auto& c : cases) {
        EXPECT_TRUE(SafePlayerPrefs::HasKey(c.key)) << c.key;
        EXPECT_EQ(SafePlayerPrefs::GetString(c.key), c.value) << c.key;
    }
    EXPECT_EQ(plain().Size(), cases.size());
}

TEST_F(SafePlayerPrefsTest, KeyNeverWrittenIsAbsentAndReadsEmpty) {
    SafePlayerPrefs::SetString("Coin", "200");
    EXPECT_FALSE(SafePlayerPrefs::HasKey("BestTimeScore"));
    EXPECT_EQ(SafePlayerPrefs::GetString("BestTimeScore"), "");
    // Names are case-sensitive.
    EXPECT_FALSE(SafePlayerPrefs::HasKey("coin"));
}

TEST_F(SafePlayerPrefsTest, WritingAKeyAgainReplacesItsOneEntry) {
    SafePlayerPrefs::SetString("Coin", "200");
    SafePlayerPrefs::SetString("Coin", "195");
    EXPECT_EQ(plain().Size(), 1u);
    EXPECT_EQ(OnDisk(dataDir()).size(), 1u);
    EXPECT_EQ(SafePlayerPrefs::GetString("Coin"), "195");
}

TEST_F(SafePlayerPrefsTest, PlainEntriesAreInvisible) {
    plain().SetString("Coin", "9999");
    plain().SetString("LevelShuffleKey", "1,2,3");
    EXPECT_FALSE(SafePlayerPrefs::HasKey("Coin"));
    EXPECT_EQ(SafePlayerPrefs::GetString("Coin"), "");
    SafePlayerPrefs::SetString("Coin", "200");
    EXPECT_EQ(plain().GetString("Coin"), "9999");
    EXPECT_EQ(SafePlayerPrefs::GetString("Coin"), "200");
}

TEST_F(SafePlayerPrefsTest, DamagedValueFailsItsReadOnlyAndIsLeftAsItIs) {
    SafePlayerPrefs::SetString("Coin", "200");
    SafePlayerPrefs::SetString("WordsLevel", "12");
    const std::string coinName = "e+Bf38wqty4="; // the stored name of "Coin", see above
    ASSERT_TRUE(plain().HasKey(coinName));

    const std::vector<std::string> damaged{
        "two hundred",              // not Base64
        "MjAw",                     // Base64 of three bytes: not a whole block
        "zaE92PBqVCg",              // Base64 with its padding cut off
        "/oioJp3gank=/oioJp3gank=", // padding in the middle
        // Whole blocks whose padding does not check out; the tool refuses them too ("bad decrypt"):
        //   printf '%s' "$TEXT" | base64 -d | openssl enc -d -des-ede -K $K -nosalt
        "AAAAAAAAAAA=", // one block of zero bytes
        "ZDwETUUwL8Q=", // the first block of "WordsLevel" alone, ending in "v" where padding belongs
    };
    for (const auto& text : damaged) {
        plain().SetString(coinName, text);
        EXPECT_TRUE(SafePlayerPrefs::HasKey("Coin"));
        EXPECT_THROW(SafePlayerPrefs::GetString("Coin"), platform::CryptoError) << text;
        EXPECT_EQ(plain().GetString(coinName), text);
        EXPECT_EQ(SafePlayerPrefs::GetString("WordsLevel"), "12");
    }
}

TEST_F(SafePlayerPrefsTest, ValuesWrittenUnderAnotherPassPhraseDoNotRead) {
    SafePlayerPrefs::SetString("Coin", "1"); // stored as "Dc6WkvdvTJg="
    const std::string other = "another pass phrase!";
    engine().GetSettings().Set("PassPhrase", other);
    // Under another phrase the name maps elsewhere, so the entry is simply not there...
    EXPECT_FALSE(SafePlayerPrefs::HasKey("Coin"));
    // ...and the old value put under the new name is refused rather than read as something else; the tool
    // refuses it too ("bad decrypt"):
    //   K2=$(printf '%s' 'another pass phrase!' | openssl md5 -r | cut -d' ' -f1)
    //   printf '%s' Dc6WkvdvTJg= | base64 -d | openssl enc -d -des-ede -nosalt -K $K2
    plain().SetString(platform::Crypto::EncipherText("Coin", other), "Dc6WkvdvTJg=");
    EXPECT_TRUE(SafePlayerPrefs::HasKey("Coin"));
    EXPECT_THROW(SafePlayerPrefs::GetString("Coin"), platform::CryptoError);

    engine().GetSettings().Set("PassPhrase", DefaultPassPhrase);
    EXPECT_EQ(SafePlayerPrefs::GetString("Coin"), "1");
}

TEST(SafePlayerPrefsRestartTest, ValuesSurviveARestartOfTheEngine) {
    testing_support::TempDir data;
    auto options = [&] {
        engine::EngineOptions o;
        o.dataDir = data.Path();
        o.assetsDir = testing_support::AssetsDir();
        o.settings.Set("PassPhrase", DefaultPassPhrase);
        return o;
    };
    {
        engine::Engine first(options());
        first.GetLog().SetSink(nullptr);
        SafePlayerPrefs::SetString("Coin", "205");
        SafePlayerPrefs::SetString("UserName", "کاربر");
    }
    engine::Engine second(options());
    second.GetLog().SetSink(nullptr);
    EXPECT_EQ(SafePlayerPrefs::GetString("Coin"), "205");
    EXPECT_EQ(SafePlayerPrefs::GetString("UserName"), "کاربر");
    EXPECT_TRUE(second.GetLog().Lines().empty());
}
