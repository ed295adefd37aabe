/*
 * Checks how settings are layered: the JSON file overrides built-in values, PENDORI_ environment
 * variables override the file, and Set overrides them all. The fixture clears those variables for
 * the shipped keys, then gives each test a temporary folder and a log whose lines are inspected
 * afterwards. One list of expected keys drives the cleaning, the key comparison and the
 * environment checks, so it has to change together with the shipped file. Other tests pin down
 * name conversion, strict integer reading and keeping secrets out of messages.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "engine/Settings.h"
#include "support/TestEngine.h"

using engine::Log;
using engine::Settings;
namespace fs = std::filesystem;

namespace {

const fs::path SourceSettings = fs::path(PENDORI_SOURCE_DIR) / "assets" / "settings.json";

// The order matters: the list is compared element by element with what Keys() returns. A shipped
// key left out here would also keep the machine's own override during the tests.
const std::vector<std::string> ShippedKeys{
    "AdAppId",
    "AdBannerId",
    "AdFillPercent",
    "AdInterstitialCloseSeconds",
    "AdInterstitialId",
    "AdLoadSeconds",
    "AdNativeId",
    "AdNativeItemId",
    "AdNetwork",
    "AdRewardedId",
    "AdRewardedSeconds",
    "AnalyticsBatchBytes",
    "AnalyticsBatchSize",
    "AnalyticsFileLimit",
    "BazaarPageUrl",
    "Billing",
    "BillingPublicKey",
    "BillingSandboxFault",
    "CrossPromoName",
    "CrossPromoPackage",
    "InstagramUrl",
    "MyketPageUrl",
    "PassPhrase",
    "StoreHelpUrl",
    "StoreType",
    "SupportEmail",
    "TelegramUrl",
    "WebConnectTimeoutSeconds",
    "WebServiceBaseUrl",
    "WebTimeoutSeconds",
};

// Flattens the settings into a map so two of them can be compared whole, extra or missing keys
// included.
std::map<std::string, std::string> AsMap(const Settings& s) {
    std::map<std::string, std::string> m;
    for (const auto& key : s.Keys()) m[key] = s.Get(key);
    return m;
}

// Takes every PENDORI_ variable of the shipped settings out of the environment for one test and puts back
// whatever the machine had, so a developer's own overrides neither break nor leak into the tests.
class CleanEnvironment {
public:
    CleanEnvironment() {
        for (const auto& key : ShippedKeys) {
            const std::string name = Settings::EnvironmentName(key);
            // The value is copied before unsetenv, which may invalidate the pointer. A variable
            // set to an empty string is saved too; one that was not set gets no entry.
            if (const char* v = std::getenv(name.c_str())) saved_[name] = v;
            ::unsetenv(name.c_str());
        }
    }
    // Clearing comes first so that variables a test added, and the machine never had, disappear as
    // well. As a destructor it also runs when an assertion ends the test early.
    ~CleanEnvironment() {
        for (const auto& key : ShippedKeys) ::unsetenv(Settings::EnvironmentName(key).c_str());
        for (const auto& [name, value] : saved_) ::setenv(name.c_str(), value.c_str(), 1);
    }

private:
    std::map<std::string, std::string> saved_;
};

class SettingsTest : public ::testing::Test {
protected:
    // Without a sink the log still collects its lines, which the tests read through Lines().
    void SetUp() override { log.SetSink(nullptr); }

    // Declared first, so the variables are cleared before the other members exist and restored
    // after those are destroyed.
    CleanEnvironment environment;
    testing_support::TempDir dir;
    Log log;
};

} // namespace

TEST_F(SettingsTest, ShippedFileHoldsEveryKeyWithItsDocumentedDefaults) {
    const Settings s = Settings::FromFile(SourceSettings, log);
    EXPECT_EQ(s.Keys(), ShippedKeys);
    EXPECT_EQ(s.Get("PassPhrase"), "Kp4@Zt8!Wm3#Rv6$Qx2&");
    EXPECT_EQ(s.Get("StoreType"), "Myket");
    EXPECT_EQ(s.GetInt("WebConnectTimeoutSeconds"), 10);
    EXPECT_EQ(s.GetInt("WebTimeoutSeconds"), 20);
    // The billing plugin expects the one-line Base64 form of the store's RSA key.
    EXPECT_EQ(s.Get("BillingPublicKey").size(), 216u);
    for (const auto& id :
         {"AdAppId", "AdRewardedId", "AdInterstitialId", "AdBannerId", "AdNativeId", "AdNativeItemId"}) {
        EXPECT_EQ(s.Get(id).size(), 36u) << id;
    }
    EXPECT_EQ(s.Get("AdNetwork"), "house");
    EXPECT_EQ(s.Get("AdRewardedSeconds"), "5");
    // A complete file leaves nothing to report, unlike one with missing keys, which logs a line.
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(SettingsTest, BuiltInDefaultsEqualTheShippedFileWhenItIsMissingOrDamaged) {
    const auto shipped = AsMap(Settings::FromFile(SourceSettings, log));
    struct Case {
        std::string name;
        std::optional<std::string> bytes; // nothing: no file at all
    };
    // One bad value rejects the whole file: had AppVersion been kept, the map would hold a key the
    // shipped settings lack. 1e400 is valid JSON syntax but beyond a double's range of about
    // 1.8e308, so the JSON library reports it with a different exception type than a syntax error.
    const std::vector<Case> cases{
        {"missing", std::nullopt},
        {"not JSON", "{\"PassPhrase\": "},
        {"not an object", "[\"PassPhrase\"]"},
        {"a value that is not text", R"({"AppVersion": 1})"},
        {"a number past a double", R"({"AppVersion": 1e400})"},
    };
    for (const auto& c : cases) {
        const fs::path file = dir.Path() / (c.name + ".json");
        // The temporary stream closes at the end of the statement, so the bytes are on disk before
        // FromFile reads them.
        if (c.bytes) std::ofstream(file, std::ios::binary) << *c.bytes;
        // A fresh log for each case keeps the expected count at one line.
        Log quiet;
        quiet.SetSink(nullptr);
        EXPECT_EQ(AsMap(Settings::FromFile(file, quiet)), shipped) << c.name;
        ASSERT_EQ(quiet.Lines().size(), 1u) << c.name;
        EXPECT_NE(quiet.Lines()[0].find(file.string()), std::string::npos) << quiet.Lines()[0];
    }
}

TEST_F(SettingsTest, StagedCopyInTheBuildIsTheShippedFile) {
    const fs::path staged = testing_support::AssetsDir() / "settings.json";
    ASSERT_TRUE(fs::exists(staged)) << staged;
    std::ifstream a(SourceSettings), b(staged);
    // Comparing parsed values ignores whitespace and key order, so only a real difference in
    // content fails.
    EXPECT_EQ(nlohmann::json::parse(a), nlohmann::json::parse(b));
}

TEST_F(SettingsTest, FileValuesThenEnvironmentThenSetEachWin) {
    const fs::path file = dir.Path() / "settings.json";
    // AppVersion gets a value at three levels to show the order: 2.0.0 here, 3.0.0 from the
    // environment and 4.0.0 through Set.
    std::ofstream(file) << R"({"StoreType": "Bazaar", "WebServiceBaseUrl": "https://file.example/",
                               "AppVersion": "2.0.0", "Extra": "kept"})";
    ::setenv("PENDORI_WEB_SERVICE_BASE_URL", "https://env.example/", 1);
    ::setenv("PENDORI_APP_VERSION", "3.0.0", 1);

    Settings s = Settings::FromFile(file, log);
    EXPECT_EQ(s.Get("StoreType"), "Bazaar");                       // file over built-in
    EXPECT_EQ(s.Get("WebServiceBaseUrl"), "https://env.example/"); // environment over file
    EXPECT_EQ(s.Get("Extra"), "kept");                             // keys beyond the shipped ones stay
    EXPECT_EQ(s.Get("PassPhrase"), "Kp4@Zt8!Wm3#Rv6$Qx2&");        // missing from the file: built-in
    s.Set("AppVersion", "4.0.0");
    EXPECT_EQ(s.Get("AppVersion"), "4.0.0"); // Set over environment
    // The missing keys are named, once, in the log.
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_NE(log.Lines()[0].find("PassPhrase"), std::string::npos);
}

TEST_F(SettingsTest, EnvironmentNamesAreUpperSnakeCase) {
    // A run of capitals stays one word until the capital that starts the next, so HTTPTimeout
    // splits into HTTP and TIMEOUT. A digit stays with the word before it, so Level2Url gives
    // LEVEL2 and URL.
    const std::vector<std::pair<std::string, std::string>> cases{
        {"PassPhrase", "PENDORI_PASS_PHRASE"}, {"WebServiceBaseUrl", "PENDORI_WEB_SERVICE_BASE_URL"},
        {"AdAppId", "PENDORI_AD_APP_ID"},      {"StoreType", "PENDORI_STORE_TYPE"},
        {"AppVersion", "PENDORI_APP_VERSION"}, {"HTTPTimeout", "PENDORI_HTTP_TIMEOUT"},
        {"Level2Url", "PENDORI_LEVEL2_URL"},
    };
    for (const auto& [key, name] : cases) EXPECT_EQ(Settings::EnvironmentName(key), name);
    // Every shipped key answers to its variable.
    for (const auto& key : ShippedKeys) {
        ::setenv(Settings::EnvironmentName(key).c_str(), ("from env " + key).c_str(), 1);
    }
    const Settings s = Settings::FromFile(SourceSettings, log);
    // Each value contains its own key, so two swapped variables would show. Number settings accept
    // this text as well, because parsing waits until GetInt.
    for (const auto& key : ShippedKeys) EXPECT_EQ(s.Get(key), "from env " + key);
}

TEST_F(SettingsTest, UnknownKeyThrowsNamingIt) {
    // A default-constructed object has no keys at all; the built-in values come in through
    // FromFile.
    const Settings empty;
    EXPECT_TRUE(empty.Keys().empty());
    const Settings shipped = Settings::FromFile(SourceSettings, log);
    for (const Settings* s : {&empty, &shipped}) {
        try {
            (void)s->Get("WebServiceBaseUrll");
            FAIL() << "no exception";
        } catch (const std::out_of_range& e) {
            EXPECT_NE(std::string(e.what()).find("WebServiceBaseUrll"), std::string::npos) << e.what();
        }
        // A missing key gives out_of_range even when a number is asked for, so callers can tell it
        // from a malformed value, which gives invalid_argument.
        EXPECT_THROW((void)s->GetInt("NoSuchNumber"), std::out_of_range);
    }
}

TEST_F(SettingsTest, GetIntReadsWholeNumbersOnly) {
    Settings s;
    const std::vector<std::pair<std::string, int>> good{{"0", 0}, {"40", 40}, {"-7", -7}, {"2147483647", 2147483647}};
    for (const auto& [text, value] : good) {
        s.Set("Number", text);
        EXPECT_EQ(s.GetInt("Number"), value) << text;
    }
    // Stricter than std::stoi, which would accept " 12", "+3" and "12abc". 2147483648 is one more
    // than the largest 32-bit int, and overflow is reported as invalid_argument too.
    for (const std::string text : {"", "abc", "12abc", " 12", "12 ", "1.5", "+3", "2147483648", "0x10"}) {
        s.Set("Number", text);
        EXPECT_THROW((void)s.GetInt("Number"), std::invalid_argument) << '"' << text << '"';
    }
}

TEST_F(SettingsTest, SecretsReachNeitherLogNorErrors) {
    const std::string phrase = "secret-phrase-8c1f";
    const std::string billing = "secret-billing-key-77aa";
    ::setenv("PENDORI_PASS_PHRASE", phrase.c_str(), 1);
    ::setenv("PENDORI_BILLING_PUBLIC_KEY", billing.c_str(), 1);
    const fs::path file = dir.Path() / "settings.json";
    // A damaged file that holds the secrets where a parser would quote them back.
    std::ofstream(file) << "{\"PassPhrase\": \"" << phrase << "\" \"BillingPublicKey\": \"" << billing << "\"";

    Settings s = Settings::FromFile(file, log);
    // Confirms the secrets really are loaded, since searching the messages for them would
    // otherwise prove nothing.
    EXPECT_EQ(s.Get("PassPhrase"), phrase);
    EXPECT_EQ(s.Get("BillingPublicKey"), billing);
    std::vector<std::string> seen = log.Lines();
    for (const auto& key : {"PassPhrase", "BillingPublicKey"}) {
        EXPECT_TRUE(Settings::IsSecret(key));
        try {
            (void)s.GetInt(key);
        } catch (const std::invalid_argument& e) {
            seen.push_back(e.what());
        }
    }
    EXPECT_FALSE(Settings::IsSecret("WebServiceBaseUrl"));
    // One log line for the damaged file plus one exception for each of the two keys. A GetInt that
    // failed to throw would lower the count instead of passing unnoticed.
    ASSERT_EQ(seen.size(), 3u);
    for (const auto& text : seen) {
        EXPECT_EQ(text.find(phrase), std::string::npos) << text;
        EXPECT_EQ(text.find(billing), std::string::npos) << text;
    }
}
