#pragma once
#include <string>

#include "puzzle/LevelType.h"

// How many input buttons each set has. The scene builds the sets this size and the content compiler deals
// exactly this many pieces per level, so the two can never disagree.
class InputButtonSets {
public:
    InputButtonSets() = delete;

    static constexpr int LettersButtons = 16;
    static constexpr int LettersBigButtons = 24;
    static constexpr int WordsButtons = 12;

    // The size of the set a level of the type is dealt onto.
    static int CountFor(LevelType levelType);
    // The name of that set's panel ("LettersBtns", "LettersBigBtns", "WordsBtns").
    static std::string PanelFor(LevelType levelType);
};
