#pragma once
#include <vector>

#include "puzzle/LevelData.h"
#include "puzzle/LevelDetails.h"
#include "puzzle/LevelDifficulty.h"

// Reorders seasons 2 onward in a way fixed per installation but different between installations, moving
// records only among those of equal difficulty so each season keeps its authored rise in difficulty.
class LevelShuffleGenerator {
public:
    LevelShuffleGenerator() = delete;

    static constexpr const char* ShuffleKey = "LevelShuffleKey";
    // Where a stored key that is not a permutation of 1-25 is kept when a new one replaces it.
    static constexpr const char* DamagedShuffleKey = "LevelShuffleKey.damaged";

    static LevelDetails GetLevelDetails(const LevelData& levelData, int playerLevel);
    // A stored key that is not a permutation of 1-25 is logged, kept aside and replaced by a fresh one.
    static std::vector<int> GetOrCreateShuffleKey();
    static std::vector<int> CreateShuffleMap(const LevelData& levelData, const std::vector<int>& key);
    static std::vector<int> GetOrderedLevels(const LevelData& levelData, LevelDifficulty difficulty,
                                             const std::vector<int>& key);
    static void Shuffle(std::vector<int>& list);
};
