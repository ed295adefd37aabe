#pragma once
#include <string>
#include <vector>

#include "puzzle/LevelData.h"
#include "puzzle/LevelDetails.h"
#include "puzzle/LevelType.h"
#include "puzzle/LevelTypeFacts.h"

// The catalogue: which record level N of a type shows, where its season asset lives, how many seasons each
// type has and the types' Persian names.
class LevelInfo {
public:
    LevelInfo() = delete;

    static constexpr int WordSeasonsAmount = LevelTypeFacts::Table[0].seasons;
    static constexpr int ProverbSeasonsAmount = LevelTypeFacts::Table[1].seasons;
    static constexpr int MoviesAndSeriesSeasonsAmount = LevelTypeFacts::Table[2].seasons;
    // The season count of a type; 0 for any other value.
    static int SeasonsAmount(LevelType levelType);

    // Throws std::runtime_error naming the asset when the season is missing or malformed.
    static LevelDetails GetLevelIfo(int levelNumber, LevelType levelType);
    // Authored order, never reordered.
    static std::vector<LevelDetails> GetSeasonIfo(int seasonNumber, LevelType levelType);
    static std::string GetPath(LevelType levelType, int seasonNumber);
    static std::string ToFarsi(LevelType levelType);
    static std::string ToFarsi2(LevelType levelType);

    // Reads and checks the season asset afresh; assets are never cached.
    static LevelData LoadSeason(LevelType levelType, int seasonNumber);
};
