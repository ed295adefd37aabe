/*
 * Checks how level numbers turn into seasons and records, from plain arithmetic to lookups on a
 * loaded game. A number is first split into a season and a position from 1 to 25, and past season
 * one a stored key of 25 numbers then decides which record of that season stands at the position.
 * The key is shared by the level types and kept in the plain preferences, so the later tests set
 * or read that preference around a lookup. Tests of the pure functions need no scene, while the
 * others run on the game fixture.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <numeric>
#include <sstream>

#include "PuzzleFixture.h"
#include "puzzle/ConvertLevelNumber.h"
#include "puzzle/LevelInfo.h"
#include "puzzle/LevelShuffleGenerator.h"
#include "puzzle/LevelTypeFacts.h"

namespace {

using puzzle_testing::GameFixture;

// A season whose records are told apart by their answers ("r1" ... "r25") and carry the given difficulties.
LevelData SeasonOf(const std::string& difficulties, const std::string& prefix = "r") {
    // The string needs a letter for each of the 25 records, because it is indexed without a length
    // check. H gives hard, M gives medium and any other letter gives easy.
    LevelData data;
    for (std::size_t i = 0; i < data.LevelDetails.size(); ++i) {
        data.LevelDetails[i].Answer = prefix + std::to_string(i + 1);
        char d = difficulties[i];
        data.LevelDetails[i].Difficulty = d == 'H'   ? LevelDifficulty::Hard
                                          : d == 'M' ? LevelDifficulty::Medium
                                                     : LevelDifficulty::Easy;
    }
    return data;
}

// The result is indexed by position from 0 but holds record numbers from 1, so map[0] == 8 means
// that the first level of the season shows record 8.
std::vector<int> Shown(const LevelData& data, const std::vector<int>& key) {
    return LevelShuffleGenerator::CreateShuffleMap(data, key);
}

// Reads the preference directly instead of asking the generator, because GetOrCreateShuffleKey
// would make a key when there is none.
std::string StoredKey(engine::Engine& e) { return e.Prefs().GetString(LevelShuffleGenerator::ShuffleKey); }

} // namespace

TEST(ConvertLevelNumber, SeasonAndPositionOfALevelNumber) {
    struct Case {
        int value, season, position;
    };
    // Seasons hold 25 levels and both results count from 1, so 25 still belongs to season 1 and 26
    // opens season 2. For 37, (37 - 1) / 25 + 1 gives season 2 and (37 - 1) % 25 + 1 gives
    // position 12. Numbers below 1 stay in season 1 and come back unchanged as the position.
    for (Case c : {Case{1, 1, 1}, Case{25, 1, 25}, Case{26, 2, 1}, Case{50, 2, 25}, Case{51, 3, 1}, Case{37, 2, 12},
                   Case{1249, 50, 24}, Case{1250, 50, 25}, Case{0, 1, 0}, Case{-3, 1, -3}}) {
        EXPECT_EQ(ConvertLevelNumber::ToSeasonNumber(c.value), c.season) << c.value;
        EXPECT_EQ(ConvertLevelNumber::ToLevelNumber(c.value), c.position) << c.value;
    }
}

TEST(LevelInfo, PathsNamesAndSeasonCounts) {
    EXPECT_EQ(LevelInfo::GetPath(LevelType::Proverbs, 3), "Levels/Proverbs/Season3");
    EXPECT_EQ(LevelInfo::GetPath(LevelType::MoviesAndSeries, 7), "Levels/MoviesAndSeries/Season7");
    EXPECT_EQ(LevelInfo::GetPath(LevelType::Words, 50), "Levels/Words/Season50");
    EXPECT_EQ(LevelInfo::ToFarsi(LevelType::Words), "کلمات");
    EXPECT_EQ(LevelInfo::ToFarsi(LevelType::Proverbs), "ضرب المثل");
    EXPECT_EQ(LevelInfo::ToFarsi(LevelType::MoviesAndSeries), "فیلم و سریال");
    EXPECT_EQ(LevelInfo::ToFarsi2(LevelType::Words), "کلمات");
    EXPECT_EQ(LevelInfo::ToFarsi2(LevelType::Proverbs), "ضرب المثل های");
    EXPECT_EQ(LevelInfo::ToFarsi2(LevelType::MoviesAndSeries), "فیلم و سریال های");
    // A value outside the enum gives an empty name instead of an exception, on either side of the
    // valid range.
    EXPECT_EQ(LevelInfo::ToFarsi(static_cast<LevelType>(3)), "");
    EXPECT_EQ(LevelInfo::ToFarsi2(static_cast<LevelType>(-1)), "");
    // Season counts are checked through the level totals they imply: 50, 20 and 10 seasons of 25
    // levels.
    EXPECT_EQ(LevelInfo::SeasonsAmount(LevelType::Words) * 25, 1250);
    EXPECT_EQ(LevelInfo::SeasonsAmount(LevelType::Proverbs) * 25, 500);
    EXPECT_EQ(LevelInfo::SeasonsAmount(LevelType::MoviesAndSeries) * 25, 250);
    EXPECT_EQ(LevelData().LevelDetails.size(), 25u);
}

// The slider's cards and the season packs index the table by the type's value, and the scene deals each type
// onto the panel its row names, with that many buttons.
TEST_F(GameFixture, TheTableOfLevelTypesStandsInTypeOrderAndMatchesTheScene) {
    for (std::size_t i = 0; i < LevelTypeFacts::Table.size(); ++i) {
        const LevelTypeFact& fact = LevelTypeFacts::Table[i];
        EXPECT_EQ(static_cast<std::size_t>(fact.type), i);
        EXPECT_EQ(LevelTypes::ParseType(fact.name), fact.type);
        engine::GameObject& panel = Find("Game/Canvas/GamePanel/" + std::string(fact.buttonPanel));
        std::vector<InputButton*> buttons;
        panel.GetComponentsInChildren(buttons, true);
        EXPECT_EQ(static_cast<int>(buttons.size()), fact.buttons) << fact.name;
    }
    // The two lookups differ on an unknown type: Find answers with a null pointer that the caller
    // has to test, while Of throws.
    EXPECT_EQ(LevelTypeFacts::Find(static_cast<LevelType>(3)), nullptr);
    EXPECT_THROW(LevelTypeFacts::Of(static_cast<LevelType>(-1)), std::invalid_argument);
}

TEST(LevelShuffle, FisherYatesFromTheEndWithTheEngineRandom) {
    // Shuffle takes no generator and draws from the running engine, so the engine must exist
    // first. Its seed has to equal the replay's below, and nothing may draw in between, or the two
    // sequences part.
    testing_support::TestEngine t(42);
    std::vector<int> list(25);
    std::iota(list.begin(), list.end(), 1);
    std::vector<int> shuffled = list;
    LevelShuffleGenerator::Shuffle(shuffled);

    // The same draws replayed: k from [0, n), then n shrinks and k swaps with the new n.
    engine::Random replay(42);
    std::vector<int> expected = list;
    // The loop makes 24 draws, for n from 25 down to 2. The first picks k from 0 to 24 and swaps
    // it with index 24, which is then settled; a last element alone needs no draw.
    for (int n = 25; n > 1;) {
        int k = replay.Range(0, n);
        --n;
        std::swap(expected[static_cast<std::size_t>(k)], expected[static_cast<std::size_t>(n)]);
    }
    EXPECT_EQ(shuffled, expected);
    EXPECT_NE(shuffled, list);
    // Sorting destroys the shuffled order, so it comes after the comparisons above. Getting 1 to
    // 25 back shows that no number was lost or doubled.
    std::sort(shuffled.begin(), shuffled.end());
    EXPECT_EQ(shuffled, list);
}

// With a single difficulty, filtering the key by difficulty removes nothing, so the map must equal
// the key itself.
TEST(LevelShuffle, ASeasonOfOneDifficultyFollowsTheKeyWhole) {
    std::vector<int> key{7, 3, 25, 1, 9, 12, 2, 4, 5, 6, 8, 10, 11, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24};
    for (char d : {'E', 'M', 'H'}) {
        LevelData season = SeasonOf(std::string(25, d));
        EXPECT_EQ(Shown(season, key), key) << d;
    }
}

TEST(LevelShuffle, OnlyRecordsOfEqualDifficultyTradePlaces) {
    // Records 2, 5 and 9 are the only hard ones; the key lists 9 before 2 and 2 before 5.
    std::string pattern(25, 'E');
    // Indexes count from 0 and records from 1, so 1, 4 and 8 mark records 2, 5 and 9.
    pattern[1] = pattern[4] = pattern[8] = 'H';
    std::vector<int> key{9, 1, 2, 3, 4, 5, 6, 7, 8, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25};
    LevelData season = SeasonOf(pattern);
    std::vector<int> map = Shown(season, key);
    // The hard records in key order are 9, 2, 5, and they fill the hard positions 2, 5 and 9 in
    // that order.
    EXPECT_EQ(map[1], 9);
    EXPECT_EQ(map[4], 2);
    EXPECT_EQ(map[8], 5);
    // Every position keeps the difficulty authored there, and every record is shown once.
    for (std::size_t p = 0; p < 25; ++p)
        EXPECT_EQ(season.LevelDetails[static_cast<std::size_t>(map[p] - 1)].Difficulty,
                  season.LevelDetails[p].Difficulty);
    std::vector<int> sorted = map;
    std::sort(sorted.begin(), sorted.end());
    for (int i = 0; i < 25; ++i) EXPECT_EQ(sorted[static_cast<std::size_t>(i)], i + 1);
    EXPECT_EQ(LevelShuffleGenerator::GetOrderedLevels(season, LevelDifficulty::Hard, key), (std::vector<int>{9, 2, 5}));
}

TEST(LevelShuffle, SameKeyReordersEveryTypeAlike) {
    std::string pattern = "EEEEEEEEMMMMMMMMMHHHHHHHH";
    LevelData words = SeasonOf(pattern, "word");
    LevelData proverbs = SeasonOf(pattern, "proverb");
    std::vector<int> key{25, 24, 23, 22, 21, 20, 19, 18, 17, 16, 15, 14, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1};
    EXPECT_EQ(Shown(words, key), Shown(proverbs, key));
    // The pattern has 8 easy, 9 medium and 8 hard records, and the key runs backwards, so each
    // group is reversed in its own range. Easy records 1 to 8 start with 8, medium 9 to 17 start
    // with 17 at index 8, and hard 18 to 25 end with 18.
    EXPECT_EQ(Shown(words, key)[0], 8);
    EXPECT_EQ(Shown(words, key)[8], 17);
    EXPECT_EQ(Shown(words, key)[24], 18);
}

TEST_F(GameFixture, SeasonOnePlaysInAuthoredOrderAndMakesNoKey) {
    std::vector<LevelDetails> season1 = LevelInfo::GetSeasonIfo(1, LevelType::Words);
    for (int n : {1, 13, 25}) EXPECT_EQ(LevelInfo::GetLevelIfo(n, LevelType::Words), season1[n - 1]) << n;
    // Lookups in season one must not touch the key at all, so playing only these levels leaves the
    // preference absent.
    EXPECT_FALSE(t.engine.Prefs().HasKey(LevelShuffleGenerator::ShuffleKey));
}

TEST_F(GameFixture, TheFirstLookupPastSeasonOneMakesAndStoresTheKey) {
    // Level 26 is the first of season 2. The lookup has to run before the key is read, since it is
    // what creates it.
    LevelDetails shown = LevelInfo::GetLevelIfo(26, LevelType::Words);
    std::string stored = StoredKey(t.engine);
    ASSERT_FALSE(stored.empty());
    EXPECT_EQ(stored.find(' '), std::string::npos);
    std::vector<int> key = LevelShuffleGenerator::GetOrCreateShuffleKey();
    std::vector<int> sorted = key;
    std::sort(sorted.begin(), sorted.end());
    for (int i = 0; i < 25; ++i) EXPECT_EQ(sorted[static_cast<std::size_t>(i)], i + 1);
    std::string joined;
    // Rebuilds the stored format from the parsed key: decimal numbers joined by single commas,
    // without spaces.
    for (int n : key) joined += (joined.empty() ? "" : ",") + std::to_string(n);
    EXPECT_EQ(stored, joined);
    // Written to disk at once, and kept: a second lookup uses the same key.
    std::ifstream file(t.dir.Path() / "prefs.json");
    std::stringstream text;
    text << file.rdbuf();
    EXPECT_NE(text.str().find(LevelShuffleGenerator::ShuffleKey), std::string::npos);
    EXPECT_EQ(LevelInfo::GetLevelIfo(26, LevelType::Words), shown);
    EXPECT_EQ(StoredKey(t.engine), stored);
}

TEST_F(GameFixture, LookupsPastSeasonOneFollowTheStoredKeyForEveryType) {
    std::vector<int> key{5, 17, 2, 24, 11, 8, 20, 1, 14, 23, 3, 19, 7, 12, 25, 9, 16, 4, 21, 6, 13, 18, 10, 22, 15};
    std::string text;
    for (int n : key) text += (text.empty() ? "" : ",") + std::to_string(n);
    // Storing the text by hand makes the expected order known and sends the lookups through the
    // parser instead of a fresh draw.
    t.engine.Prefs().SetString(LevelShuffleGenerator::ShuffleKey, text);
    EXPECT_EQ(LevelShuffleGenerator::GetOrCreateShuffleKey(), key);
    for (LevelType type : LevelTypes::All) {
        LevelData season2 = LevelInfo::LoadSeason(type, 2);
        std::vector<int> map = LevelShuffleGenerator::CreateShuffleMap(season2, key);
        for (int p = 1; p <= 25; ++p) {
            // Level 25 + p is position p of season 2. The map gives the record number there,
            // counted from 1, hence the second subtraction.
            EXPECT_EQ(LevelInfo::GetLevelIfo(25 + p, type),
                      season2.LevelDetails[static_cast<std::size_t>(map[p - 1] - 1)])
                << LevelTypes::Name(type) << " position " << p;
        }
        // The season list keeps authored order whatever the key.
        EXPECT_EQ(LevelInfo::GetSeasonIfo(2, type), season2.LevelDetails);
    }
    // Using a valid key must not rewrite it.
    EXPECT_EQ(StoredKey(t.engine), text);
}

TEST_F(GameFixture, TheShuffleSwitchPlaysEverySeasonInAuthoredOrder) {
    // With the switch on, level 26 is the first authored record and level 50 the last, and no key
    // is made because none is needed.
    Game().disableLevelShuffle = true;
    std::vector<LevelDetails> season2 = LevelInfo::GetSeasonIfo(2, LevelType::Words);
    EXPECT_EQ(LevelInfo::GetLevelIfo(26, LevelType::Words), season2[0]);
    EXPECT_EQ(LevelInfo::GetLevelIfo(50, LevelType::Words), season2[24]);
    EXPECT_FALSE(t.engine.Prefs().HasKey(LevelShuffleGenerator::ShuffleKey));
}

TEST_F(GameFixture, AStoredKeyThatIsNotAPermutationIsKeptAsideAndReplaced) {
    std::string permutation = "1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20,21,22,23,24,25";
    struct Case {
        std::string stored, complaint;
    };
    // Each text breaks one rule. Replacing the first number by 2 keeps the count at 25 but doubles
    // the 2, the space makes the second piece " 2", and a trailing comma leaves an empty last
    // piece. The complaint must name the actual problem.
    for (const Case& c :
         {Case{"1,2,3", "3 numbers"}, Case{permutation + ",26", "26 numbers"},
          Case{"2," + permutation.substr(2), "2 appears twice"}, Case{"0" + permutation.substr(1), "0 is out of range"},
          Case{"1, 2" + permutation.substr(3), "\" 2\" is not a decimal number"},
          Case{"", "\"\" is not a decimal number"}, Case{permutation + ",", "is not a decimal number"}}) {
        t.engine.Prefs().SetString(LevelShuffleGenerator::ShuffleKey, c.stored);
        // Clearing the log here makes the single line expected below belong to this lookup alone.
        t.engine.GetLog().Clear();
        LevelDetails shown = LevelInfo::GetLevelIfo(30, LevelType::Words);
        ASSERT_EQ(t.engine.GetLog().Lines().size(), 1u) << c.stored;
        const std::string& line = t.engine.GetLog().Lines()[0];
        EXPECT_NE(line.find(c.complaint), std::string::npos) << line;
        EXPECT_NE(line.find("LevelShuffleKey"), std::string::npos) << line;
        // The damaged text is kept; the new key is a permutation that later lookups reuse.
        EXPECT_EQ(t.engine.Prefs().GetString(LevelShuffleGenerator::DamagedShuffleKey), c.stored);
        std::vector<int> key = LevelShuffleGenerator::GetOrCreateShuffleKey();
        std::sort(key.begin(), key.end());
        for (int i = 0; i < 25; ++i) EXPECT_EQ(key[static_cast<std::size_t>(i)], i + 1) << c.stored;
        // The same level again shows the same record, so the replacement key was stored and not
        // drawn anew.
        EXPECT_EQ(LevelInfo::GetLevelIfo(30, LevelType::Words), shown) << c.stored;
    }
}
