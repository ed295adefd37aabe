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
#include "support/TestEngine.h"

namespace shell_test {

// The whole "Game" scene on a fresh data dir, with recording audio and haptics and a switchable network.
struct ShellFixture : ::testing::Test {
    testing_support::TestEngine t;
    platform::RecordingAudio audio;
    platform::RecordingHaptics haptics;
    platform::Reachability network{true};

    void SetUp() override {
        t.engine.GetServices().Provide<platform::AudioService>(&audio);
        t.engine.GetServices().Provide<platform::HapticService>(&haptics);
        t.engine.GetServices().Provide<platform::Reachability>(&network);
        GameScene::Register(t.engine);
        t.engine.LoadScene(GameScene::Name);
        t.Frames(1);
        audio.Drain();
        haptics.Drain();
    }

    engine::Scene& Scene() { return *t.engine.ActiveScene(); }
    engine::GameObject& At(const std::string& path) {
        engine::GameObject* o = Scene().Find(path);
        if (!o) throw std::logic_error("no object at " + path);
        return *o;
    }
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
