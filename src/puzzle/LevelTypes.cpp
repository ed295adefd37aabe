/*
 * Turns the enumerations into text and back; the level-type facts table supplies the type names
 * and modes, and the switches here supply the other names.
 */
#include "puzzle/LevelTypes.h"

#include "puzzle/LevelTypeFacts.h"

std::string LevelTypes::Name(LevelType type) {
    const LevelTypeFact* fact = LevelTypeFacts::Find(type);
    return fact ? std::string(fact->name) : std::string();
}

std::string LevelTypes::Name(GameMode mode) {
    switch (mode) {
    case GameMode::Letters:
        return "Letters";
    case GameMode::Words:
        return "Words";
    case GameMode::Time:
        return "Time";
    }
    return "";
}

std::string LevelTypes::Name(LevelDifficulty difficulty) {
    switch (difficulty) {
    case LevelDifficulty::Easy:
        return "Easy";
    case LevelDifficulty::Medium:
        return "Medium";
    case LevelDifficulty::Hard:
        return "Hard";
    }
    return "";
}

// Compares with Name(type) itself, so both directions share one spelling. The match is exact, case
// included; no match gives nullopt.
std::optional<LevelType> LevelTypes::ParseType(std::string_view name) {
    for (LevelType type : All) {
        if (Name(type) == name) return type;
    }
    return std::nullopt;
}

// A value the facts table lacks falls back to Letters, with no sign to the caller.
GameMode LevelTypes::ModeOf(LevelType type) {
    const LevelTypeFact* fact = LevelTypeFacts::Find(type);
    return fact ? fact->mode : GameMode::Letters;
}
