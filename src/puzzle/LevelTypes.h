#pragma once
#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "puzzle/GameMode.h"
#include "puzzle/LevelDifficulty.h"
#include "puzzle/LevelType.h"

// The enumerations' names as text, the one spelling that asset paths, stored keys, the driver's state and the
// content compiler share, and the mode each level type is played in.
class LevelTypes {
public:
    LevelTypes() = delete;

    static constexpr std::array<LevelType, 3> All{LevelType::Words, LevelType::Proverbs, LevelType::MoviesAndSeries};

    // "Words", "Proverbs", "MoviesAndSeries"; the empty text for any other value.
    static std::string Name(LevelType type);
    // "Letters", "Words", "Time"; the empty text for any other value.
    static std::string Name(GameMode mode);
    // "Easy", "Medium", "Hard"; the empty text for any other value.
    static std::string Name(LevelDifficulty difficulty);
    static std::optional<LevelType> ParseType(std::string_view name);

    // Words and films are rebuilt letter by letter, proverbs word by word.
    static GameMode ModeOf(LevelType type);
};
