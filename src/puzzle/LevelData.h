#pragma once
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "puzzle/LevelDetails.h"

// One season: its 25 records in authored order, as one asset holds them.
struct LevelData {
    static constexpr int LevelsPerSeason = 25;

    // A new season holds 25 empty slots.
    LevelData();

    std::vector<::LevelDetails> LevelDetails;

    // Reads an asset's text; throws std::runtime_error starting with the asset's path and saying what is wrong
    // (not JSON, not 25 records, a record without a field or with a difficulty outside the three).
    static LevelData FromJson(const std::string& text, const std::string& path);
    nlohmann::ordered_json ToJson() const;
};
