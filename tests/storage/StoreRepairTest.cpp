#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "platform/Crypto.h"
#include "storage/SafePlayerPrefs.h"
#include "storage/StoreRepair.h"
#include "support/StoreOnDisk.h"
#include "support/TestEngine.h"

namespace fs = std::filesystem;

namespace {

using testing_support::StoreOnDisk;

const std::string PassPhrase = testing_support::StoreOnDisk::PassPhrase;
const std::string WordsLevelName = "ZDwETUUwL8TsXaSedsoymA=="; // "WordsLevel" enciphered
const std::string CoinName = "e+Bf38wqty4=";                   // "Coin" enciphered

std::vector<fs::path> SetAside(const fs::path& dir) {
    std::vector<fs::path> found;
    for (const auto& e : fs::directory_iterator(dir))
        if (e.path().filename().string().rfind("prefs.json.corrupt-", 0) == 0) found.push_back(e.path());
    return found;
}

// Rewrites the store file with fn applied to its entries, as a stray byte or a hand edit would.
void Damage(const fs::path& dir, const std::function<void(std::map<std::string, std::string>&)>& fn) {
    auto entries =
        nlohmann::json::parse(StoreOnDisk::ReadBytes(dir / "prefs.json")).get<std::map<std::string, std::string>>();
    fn(entries);
    std::ofstream(dir / "prefs.json", std::ios::trunc) << nlohmann::json(entries).dump(2);
}

void Rename(std::map<std::string, std::string>& entries, const std::string& from, const std::string& to) {
    ASSERT_TRUE(entries.count(from));
    entries[to] = entries.at(from);
    entries.erase(from);
}

// One run of the game on dir that keeps a player's progress: Words 8, coins 145.
void Play(const fs::path& dir) {
    engine::Engine game(StoreOnDisk::On(dir));
    game.GetLog().SetSink(nullptr);
    SafePlayerPrefs::SetString("WordsLevel", "8");
    SafePlayerPrefs::SetString("Coin", "145");
    SafePlayerPrefs::SetString("Sound", "1");
}

} // namespace

TEST(StoreRepairTest, ADamagedEntryNameNeverResetsItsValue) {
    struct Case {
        const char* what;
        bool lastGood; // a start found the store whole before the damage
        std::function<void(std::map<std::string, std::string>&)> damage;
    };
    const std::vector<Case> cases{
        {"a character changed, no good copy yet", false,
         [](auto& e) { Rename(e, WordsLevelName, "ZDwETUUwL8TsXaSedsoymB=="); }},
        {"a character changed in two names", true,
         [](auto& e) {
             Rename(e, WordsLevelName, "ZDwETUUwL8TsXaSXdsoymA==");
             Rename(e, CoinName, "e+Bf38wqtY4=");
         }},
        {"a character lost", false, [](auto& e) { Rename(e, WordsLevelName, "ZDwETUUwL8TsXaSedsymA=="); }},
        {"a character added", true, [](auto& e) { Rename(e, CoinName, "e+Bf38wqtyy4="); }},
        {"an entry gone altogether", true, [](auto& e) { e.erase(WordsLevelName); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        testing_support::TempDir data;
        Play(data.Path());
        if (c.lastGood) {
            // A later start finds the store whole and keeps it as the last good copy.
            engine::Engine whole(StoreOnDisk::On(data.Path()));
            whole.GetLog().SetSink(nullptr);
            ASSERT_EQ(SafePlayerPrefs::GetString("Coin"), "145");
        }
        Damage(data.Path(), c.damage);
        const std::string damagedBytes = StoreOnDisk::ReadBytes(data.Path() / "prefs.json");

        {
            engine::Engine game(StoreOnDisk::On(data.Path()));
            game.GetLog().SetSink(nullptr);
            // What the level progress and the wallet do at start: write the default only when the key is absent.
            EXPECT_TRUE(SafePlayerPrefs::HasKey("WordsLevel"));
            EXPECT_TRUE(SafePlayerPrefs::HasKey("Coin"));
            EXPECT_EQ(SafePlayerPrefs::GetString("WordsLevel"), "8");
            EXPECT_EQ(SafePlayerPrefs::GetString("Coin"), "145");
            EXPECT_EQ(SafePlayerPrefs::GetString("Sound"), "1");
            EXPECT_EQ(game.Prefs().Size(), 3u) << "the damaged entries are replaced, not kept beside";
            EXPECT_FALSE(game.GetLog().Lines().empty()) << "recovery is logged";
            // The values are never logged. The folder's name goes first: it holds the process id, which may hold
            // the same digits.
            const std::string folder = data.Path().string();
            for (std::string line : game.GetLog().Lines()) {
                for (size_t at; (at = line.find(folder)) != std::string::npos;) line.erase(at, folder.size());
                EXPECT_EQ(line.find("145"), std::string::npos) << line;
            }
        }
        if (c.what != std::string("an entry gone altogether")) {
            const auto aside = SetAside(data.Path());
            ASSERT_EQ(aside.size(), 1u);
            EXPECT_EQ(StoreOnDisk::ReadBytes(aside[0]), damagedBytes);
        }
        // The repaired store is on disk: the next start reads it without help and logs nothing.
        engine::Engine next(StoreOnDisk::On(data.Path()));
        next.GetLog().SetSink(nullptr);
        EXPECT_EQ(SafePlayerPrefs::GetString("WordsLevel"), "8");
        EXPECT_EQ(SafePlayerPrefs::GetString("Coin"), "145");
        EXPECT_TRUE(next.GetLog().Lines().empty()) << next.GetLog().Lines().front();
    }
}

TEST(StoreRepairTest, PlainEntriesAndDamagedValuesAreNotTakenForDamagedNames) {
    testing_support::TempDir data;
    Play(data.Path());
    Damage(data.Path(), [](auto& e) {
        e["LevelShuffleKey"] = "3,1,2";
        e[CoinName] = "not a value"; // a damaged value stays as it is and fails its own read
    });
    engine::Engine game(StoreOnDisk::On(data.Path()));
    game.GetLog().SetSink(nullptr);
    EXPECT_EQ(SafePlayerPrefs::GetString("WordsLevel"), "8");
    EXPECT_THROW(SafePlayerPrefs::GetString("Coin"), platform::CryptoError);
    EXPECT_EQ(game.Prefs().GetString("LevelShuffleKey"), "3,1,2");
    EXPECT_TRUE(SetAside(data.Path()).empty());
    EXPECT_TRUE(game.GetLog().Lines().empty());
}

TEST(StoreRepairTest, NamesAreMatchedOnlyWhenCloseAndUnambiguous) {
    struct Case {
        std::string a, b;
        int distance;
    };
    const std::vector<Case> cases{
        {"e+Bf38wqty4=", "e+Bf38wqty4=", 0},
        {"e+Bf38wqty4=", "e+Bf38wqtY4=", 1},
        {"e+Bf38wqty4=", "e+Bf38wqy4=", 1},
        {"e+Bf38wqty4=", "X+Bf38wqtyZ=", 2},
        {"e+Bf38wqty4=", "Dc6WkvdvTJg=", 3}, // two different names: far apart (counting stops past the limit)
        {"", "abcd", 3},
    };
    for (const auto& c : cases)
        EXPECT_EQ(StoreRepair::Distance(c.a, c.b, StoreRepair::MaxDistance), c.distance) << c.a << " " << c.b;
}
