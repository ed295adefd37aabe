/*
 * Looks the type up in the level-type table and answers 0 or an empty string for a value outside
 * it.
 */
#include "puzzle/InputButtonSets.h"

#include "puzzle/LevelTypeFacts.h"

int InputButtonSets::CountFor(LevelType levelType) {
    const LevelTypeFact* fact = LevelTypeFacts::Find(levelType);
    return fact ? fact->buttons : 0;
}

std::string InputButtonSets::PanelFor(LevelType levelType) {
    const LevelTypeFact* fact = LevelTypeFacts::Find(levelType);
    return fact ? std::string(fact->buttonPanel) : std::string();
}
