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

    static LevelDetails GetLevelDetails(const LevelData& levelData, int playerLevel);
    // Throws std::runtime_error when the stored key is not a permutation of 1-25.
    static std::vector<int> GetOrCreateShuffleKey();
    static std::vector<int> CreateShuffleMap(const LevelData& levelData, const std::vector<int>& key);
    static std::vector<int> GetOrderedLevels(const LevelData& levelData, LevelDifficulty difficulty,
                                             const std::vector<int>& key);
    static void Shuffle(std::vector<int>& list);
};
