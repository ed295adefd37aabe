/*
 * Turns a level's answer, pictures and reading into a score, and averages the scores of a season
 * by difficulty label. DefaultReading and Of both count pictures through the same helper, so
 * joining signs affect neither.
 */
#include "DifficultyScore.h"

#include <algorithm>
#include <cstdio>

#include "puzzle/LevelTypes.h"
#include "engine/Utf8.h"

namespace {

// Matches whole names in lowercase hexadecimal without fe0f, the form EmojiNames::FromToken
// builds; any other spelling would count as a picture.
bool Joiner(const std::string& name) {
    static const std::vector<std::string> joiners{"2795", "2796", "27a1", "2b05", "1f7f0"};
    return std::find(joiners.begin(), joiners.end(), name) != joiners.end();
}

int Pictures(const std::vector<std::string>& emojiNames) {
    return static_cast<int>(
        std::count_if(emojiNames.begin(), emojiNames.end(), [](const auto& n) { return !Joiner(n); }));
}

} // namespace

std::optional<DifficultyScore::Reading> DifficultyScore::ParseReading(const std::string& text) {
    if (text == "literal") return Reading::Literal;
    if (text == "compound") return Reading::Compound;
    if (text == "figurative") return Reading::Figurative;
    return std::nullopt;
}

DifficultyScore::Reading DifficultyScore::DefaultReading(const std::vector<std::string>& emojiNames) {
    return Pictures(emojiNames) <= 1 ? Reading::Literal : Reading::Compound;
}

int DifficultyScore::Of(LevelType type, const std::string& answer, const std::vector<std::string>& emojiNames,
                        Reading reading) {
    std::vector<std::string> words = engine::Utf8::Split(answer, ' ');
    int wordCount = static_cast<int>(words.size());
    int pieces = wordCount;
    // Letters are added up word by word, so the spaces between words are not counted.
    if (LevelTypes::ModeOf(type) != GameMode::Words) {
        pieces = 0;
        for (const auto& w : words) pieces += static_cast<int>(engine::Utf8::Length(w));
    }
    // At least one, so a list without pictures adds 0 rather than -1.
    int pictures = std::max(1, Pictures(emojiNames));
    // Two words of 3 and 4 letters with two pictures and a compound reading give 7 + 2 + 1 + 3 =
    // 13. The enum's values are part of the formula, so renumbering Reading changes scores.
    return pieces + 2 * (wordCount - 1) + (pictures - 1) + 3 * static_cast<int>(reading);
}

DifficultyScore::Season DifficultyScore::Summarise(const std::vector<std::pair<LevelDifficulty, int>>& scores) {
    Season s;
    std::array<double, 3> sum{};
    double all = 0;
    for (const auto& [difficulty, score] : scores) {
        auto i = static_cast<std::size_t>(difficulty);
        if (i > 2) continue;
        sum[i] += score;
        ++s.count[i];
        all += score;
    }
    // A label without levels gets mean 0 instead of a division by zero.
    for (std::size_t i = 0; i < 3; ++i) s.mean[i] = s.count[i] ? sum[i] / s.count[i] : 0;
    // Averages over levels, not labels: scores 4 and 6 under one label and 11 under another give
    // 21 / 3 = 7.
    s.overall = scores.empty() ? 0 : all / static_cast<double>(scores.size());
    return s;
}

std::string DifficultyScore::Text(double mean) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", mean);
    return text;
}
