#pragma once
#include <array>
#include <cstddef>
#include <stdexcept>
#include <string_view>

#include "puzzle/GameMode.h"
#include "puzzle/InputButtonSets.h"
#include "puzzle/LevelType.h"

// What one level type is: the row of facts the catalogue, level play, progress, the hints and the screens read.
struct LevelTypeFact {
    LevelType type;
    // The name as text: asset paths ("Levels/Words/Season3"), stored keys, the driver's state, analytics.
    std::string_view name;
    // The type's Persian name on cards, lists and dialogs, and the plural form used in running text.
    std::string_view farsi;
    std::string_view farsiPlural;
    GameMode mode;
    int seasons;
    // Completed levels in total that open the type's card.
    int unlockAt;
    // The stored frontier ("the highest unlocked level").
    std::string_view progressKey;
    // The stored hints bought on the newest level: revealed cells, removed decoys.
    std::string_view hintCellsKey;
    std::string_view hintExtraButtonsKey;
    // The input-button set a level of the type is dealt onto in its own mode: its panel and its size.
    std::string_view buttonPanel;
    int buttons;
};

// The three level types' facts in one table, so a fact is written once and every part reads the same value.
class LevelTypeFacts {
public:
    LevelTypeFacts() = delete;

    static constexpr std::array<LevelTypeFact, 3> Table{{
        {LevelType::Words, "Words", "کلمات", "کلمات", GameMode::Letters, 50, 0, "WordsLevel", "WordCells",
         "WordExtraButtons", "LettersBtns", InputButtonSets::LettersButtons},
        {LevelType::Proverbs, "Proverbs", "ضرب المثل", "ضرب المثل های", GameMode::Words, 20, 12, "ProverbsLevel",
         "ProverbCells", "ProverbExtraButtons", "WordsBtns", InputButtonSets::WordsButtons},
        {LevelType::MoviesAndSeries, "MoviesAndSeries", "فیلم و سریال", "فیلم و سریال های", GameMode::Letters, 10, 24,
         "MoviesAndSeriesLevel", "MoviesAndSeriesCells", "MoviesAndSeriesButtons", "LettersBigBtns",
         InputButtonSets::LettersBigButtons},
    }};

    // The row of a type; nothing for a value outside the three.
    // The rows stand in the order of the types' values, so a type's row is found by its value.
    static constexpr bool Known(LevelType type) {
        auto index = static_cast<std::size_t>(type);
        return index < Table.size() && Table[index].type == type;
    }
    // The row of a type; nothing for a value outside the three.
    static const LevelTypeFact* Find(LevelType type) {
        return Known(type) ? &Table[static_cast<std::size_t>(type)] : nullptr;
    }
    // The row of a type; a value outside the three throws.
    static const LevelTypeFact& Of(LevelType type) {
        if (!Known(type)) throw std::invalid_argument("no such level type");
        return Table[static_cast<std::size_t>(type)];
    }
};

static_assert(LevelTypeFacts::Known(LevelType::Words) && LevelTypeFacts::Known(LevelType::Proverbs) &&
                  LevelTypeFacts::Known(LevelType::MoviesAndSeries),
              "the table's rows stand in the order of the types' values");
