/*
 * Orders a season's levels by one random permutation of 1-25 kept in the engine's PlayerPrefs.
 * GetLevelDetails reads or creates that key, builds a map from position to authored record number
 * and returns the record it names. The same key serves whichever season is passed in and the map
 * is rebuilt on each call, so the order holds only while the stored key stays unchanged.
 */
#include "puzzle/LevelShuffleGenerator.h"

#include <algorithm>
#include <array>
#include <stdexcept>
#include <string>

#include "engine/Engine.h"

namespace {

std::runtime_error BadKey(const std::string& stored, const std::string& why) {
    return std::runtime_error(std::string("stored ") + LevelShuffleGenerator::ShuffleKey + " \"" + stored +
                              "\" is not a permutation of 1-25: " + why);
}

// Splits on commas, then checks the count, the range and repeats; 25 distinct numbers within 1-25
// leave none out.
std::vector<int> ParseKey(const std::string& stored) {
    std::vector<int> key;
    std::size_t start = 0;
    for (;;) {
        std::size_t comma = stored.find(',', start);
        std::string part = stored.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        // An empty part comes from an empty text, a doubled comma or a comma at either end. The
        // limit of three digits keeps stoi from overflowing.
        if (part.empty() || part.size() > 3 ||
            !std::all_of(part.begin(), part.end(), [](char c) { return c >= '0' && c <= '9'; }))
            throw BadKey(stored, "\"" + part + "\" is not a decimal number");
        key.push_back(std::stoi(part));
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    if (key.size() != LevelData::LevelsPerSeason) throw BadKey(stored, std::to_string(key.size()) + " numbers");
    // One slot more than 25 lets each number index itself; slot 0 goes unused.
    std::array<bool, LevelData::LevelsPerSeason + 1> seen{};
    for (int n : key) {
        if (n < 1 || n > LevelData::LevelsPerSeason) throw BadKey(stored, std::to_string(n) + " is out of range");
        if (seen[static_cast<std::size_t>(n)]) throw BadKey(stored, std::to_string(n) + " appears twice");
        seen[static_cast<std::size_t>(n)] = true;
    }
    return key;
}

} // namespace

LevelDetails LevelShuffleGenerator::GetLevelDetails(const LevelData& levelData, int playerLevel) {
    std::vector<int> map = CreateShuffleMap(levelData, GetOrCreateShuffleKey());
    // Positions and record numbers both count from 1, so each loses one before indexing; at throws
    // for a position outside the map.
    int record = map.at(static_cast<std::size_t>(playerLevel - 1));
    return levelData.LevelDetails.at(static_cast<std::size_t>(record - 1));
}

std::vector<int> LevelShuffleGenerator::GetOrCreateShuffleKey() {
    engine::Engine& game = engine::Engine::Current();
    engine::PlayerPrefs& prefs = game.Prefs();
    if (prefs.HasKey(ShuffleKey)) {
        const std::string stored = prefs.GetString(ShuffleKey);
        try {
            return ParseKey(stored);
        } catch (const std::runtime_error& e) {
            // A damaged key would fail every level past the first season for good. The key only orders levels
            // within a season, so a fresh one loses no progress; the old text is kept beside it.
            prefs.SetString(DamagedShuffleKey, stored);
            game.GetLog().Line(std::string(e.what()) + "; kept it as " + DamagedShuffleKey + " and dealt a new order");
        }
    }
    // Reached when no key is stored or the stored one failed to parse. The text built below is the
    // comma-separated form ParseKey reads.
    std::vector<int> key;
    for (int i = 1; i <= LevelData::LevelsPerSeason; ++i) key.push_back(i);
    Shuffle(key);
    std::string text;
    for (int n : key) text += (text.empty() ? "" : ",") + std::to_string(n);
    prefs.SetString(ShuffleKey, text);
    prefs.RequestSave();
    return key;
}

std::vector<int> LevelShuffleGenerator::CreateShuffleMap(const LevelData& levelData, const std::vector<int>& key) {
    // The lists stand in the order of the difficulty values 0, 1 and 2, because the loop below
    // uses the difficulty as the index.
    std::array<std::vector<int>, 3> ordered{GetOrderedLevels(levelData, LevelDifficulty::Easy, key),
                                            GetOrderedLevels(levelData, LevelDifficulty::Medium, key),
                                            GetOrderedLevels(levelData, LevelDifficulty::Hard, key)};
    std::array<std::size_t, 3> taken{};
    std::vector<int> map;
    // Each position takes the next unused record of its own difficulty. Suppose only records 1, 2
    // and 4 are easy and the key lists 4 before 1 before 2: positions 1, 2 and 4 then show records
    // 4, 1 and 2.
    for (const auto& record : levelData.LevelDetails) {
        auto d = static_cast<std::size_t>(record.Difficulty);
        map.push_back(ordered.at(d).at(taken.at(d)++));
    }
    return map;
}

std::vector<int> LevelShuffleGenerator::GetOrderedLevels(const LevelData& levelData, LevelDifficulty difficulty,
                                                         const std::vector<int>& key) {
    std::vector<int> positions;
    for (std::size_t i = 0; i < levelData.LevelDetails.size(); ++i) {
        if (levelData.LevelDetails[i].Difficulty == difficulty) positions.push_back(static_cast<int>(i) + 1);
    }
    // The rank is a number's place in the key, found by a linear search; a number absent from the
    // key would rank last.
    auto rank = [&key](int n) { return std::find(key.begin(), key.end(), n) - key.begin(); };
    std::stable_sort(positions.begin(), positions.end(), [&rank](int a, int b) { return rank(a) < rank(b); });
    return positions;
}

void LevelShuffleGenerator::Shuffle(std::vector<int>& list) {
    engine::Random& random = engine::Engine::Current().GetRandom();
    int n = static_cast<int>(list.size());
    // Works from the end: each round swaps the drawn entry into the last open slot and then leaves
    // that slot alone. Entries are only swapped, so the list stays a permutation, and a list of
    // one or none is left as it is.
    while (n > 1) {
        int k = random.Range(0, n);
        --n;
        std::swap(list[static_cast<std::size_t>(k)], list[static_cast<std::size_t>(n)]);
    }
}
