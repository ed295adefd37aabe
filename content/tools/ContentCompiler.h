#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include "ContentProblem.h"
#include "DifficultyScore.h"
#include "EmojiPictureCheck.h"
#include "puzzle/LevelData.h"
#include "puzzle/LevelType.h"

// Reads every authored season of the catalogue, checks each against the content rules, and compiles the
// good ones into the season assets the game loads, with the answer's pieces and deterministic decoys.
class ContentCompiler {
public:
    struct Season {
        LevelType type = LevelType::Words;
        int number = 0;
        std::string file; // "Words/Season3.txt"
        LevelData data;
    };
    // The difficulty scores of one season, for the per-season print.
    struct SeasonDifficulty {
        LevelType type = LevelType::Words;
        int number = 0;
        std::string file;
        DifficultyScore::Season score;
    };
    struct Result {
        std::vector<ContentProblem> problems;
        // Only seasons without a problem are compiled.
        std::vector<Season> seasons;
        int checkedSeasons = 0;
        // Every season whose 25 records passed their own rules, in catalogue order.
        std::vector<SeasonDifficulty> difficulty;
        bool Ok() const { return problems.empty(); }
    };

    explicit ContentCompiler(EmojiPictureCheck pictures);

    // contentDir holds one folder per level type (Words/, Proverbs/, MoviesAndSeries/) of Season<N>.txt files
    // and, when pairs are kept on purpose, the reviewed exceptions file.
    Result Compile(const std::filesystem::path& contentDir) const;
    // Writes <assetsDir>/Levels/<Type>/Season<N>.json for every compiled season; throws std::runtime_error
    // when a file cannot be written.
    static void Write(const Result& result, const std::filesystem::path& assetsDir);

private:
    EmojiPictureCheck pictures_;
};
