#include "puzzle/InputButtonSets.h"

int InputButtonSets::CountFor(LevelType levelType) {
    switch (levelType) {
    case LevelType::Words:
        return LettersButtons;
    case LevelType::Proverbs:
        return WordsButtons;
    case LevelType::MoviesAndSeries:
        return LettersBigButtons;
    }
    return 0;
}

std::string InputButtonSets::PanelFor(LevelType levelType) {
    switch (levelType) {
    case LevelType::Words:
        return "LettersBtns";
    case LevelType::Proverbs:
        return "WordsBtns";
    case LevelType::MoviesAndSeries:
        return "LettersBigBtns";
    }
    return "";
}
