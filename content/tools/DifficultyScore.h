#pragma once
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "puzzle/LevelDifficulty.h"
#include "puzzle/LevelType.h"

// One number for how hard a level is to solve, so the catalogue can be seen to climb within a season and
// from season to season rather than only by the authors' labels: more pieces to place, more words, more
// pictures to combine, and a reading that is further from the pictures all make a level harder.
class DifficultyScore {
public:
    DifficultyScore() = delete;

    // How directly the emojis show the answer; authors tag it where it takes judgement.
    enum class Reading { Literal = 0, Compound = 1, Figurative = 2 };
    static std::optional<Reading> ParseReading(const std::string& text);
    // Without a tag: one picture is the thing itself, several are parts put together.
    static Reading DefaultReading(const std::vector<std::string>& emojiNames);

    // pieces + 2 x (words - 1) + (pictures - 1) + 3 x reading, where pieces are the answer's letters in letter
    // modes and its words for proverbs, and pictures leave out the signs that only join them (➕ ➡️ 🟰).
    static int Of(LevelType type, const std::string& answer, const std::vector<std::string>& emojiNames,
                  Reading reading);

    // The mean score of each difficulty label of one season.
    struct Season {
        std::array<double, 3> mean{};
        std::array<int, 3> count{};
        double overall = 0;
        // Easy below medium below hard.
        bool Rising() const { return mean[0] < mean[1] && mean[1] < mean[2]; }
    };
    static Season Summarise(const std::vector<std::pair<LevelDifficulty, int>>& scores);
    // A mean as the validator prints it, one decimal.
    static std::string Text(double mean);
};
