#pragma once
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "puzzle/LevelDifficulty.h"

// One level's content as the season asset holds it: what the player reads, sees and rebuilds.
struct LevelDetails {
    std::string Answer;
    LevelDifficulty Difficulty = LevelDifficulty::Easy;
    std::vector<std::string> Emojis;
    std::vector<std::string> CorrectAnswers;
    std::vector<std::string> AdditionalAnswers;
    std::string Meaning;
    std::string OtherInfo;

    // Throws std::runtime_error naming the field that is missing or of the wrong kind.
    static LevelDetails FromJson(const nlohmann::json& record);
    // Fields in their declared order, so a compiled asset reads like the record.
    nlohmann::ordered_json ToJson() const;

    bool operator==(const LevelDetails&) const = default;
};
