#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "platform/Reachability.h"
#include "platform/RecordingAudio.h"
#include "platform/RecordingHaptics.h"
#include "puzzle/GameManager.h"
#include "puzzle/InputButton.h"
#include "puzzle/LevelManager.h"
#include "scene/GameScene.h"
#include "shell/MessageManager.h"
#include "storage/SafePlayerPrefs.h"
#include "support/GameSceneFixture.h"
#include "support/TestEngine.h"

namespace shell_test {

// The whole "Game" scene, with what the shell's tests ask of it.
struct ShellFixture : testing_support::GameSceneFixture {
    bool Shown(const std::string& path) { return At(path).ActiveSelf(); }

    // Stored frontier per type, as if the player had got that far.
    static void SetProgress(int words, int proverbs, int movies) {
        SafePlayerPrefs::SetString("WordsLevel", std::to_string(words));
        SafePlayerPrefs::SetString("ProverbsLevel", std::to_string(proverbs));
        SafePlayerPrefs::SetString("MoviesAndSeriesLevel", std::to_string(movies));
    }

    // Starts a level of a type and presses its true buttons in the board's order, which wins it.
    void StartAndSolve(LevelType type, int number) {
        LevelManager& levels = LevelManager::Instance();
        levels.levelType(type);
        levels.gameMode(type == LevelType::Proverbs ? GameMode::Words : GameMode::Letters);
        levels.StartLevel(number);
        ASSERT_EQ(levels.LevelNumber(), number);
        std::vector<InputButton*> trueButtons = GameManager::Instance().TrueInputButtons();
        for (InputButton* b : trueButtons) b->Button();
    }
};

} // namespace shell_test
