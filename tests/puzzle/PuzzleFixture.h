/*
 * Runs puzzle tests against a live game scene, with short ways to choose a level, store or read a
 * frontier, solve the board and read the cells back. SetUp loads the scene before a test body
 * starts, and the helpers rely on that scene being active.
 */
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Engine.h"
#include "puzzle/Answer.h"
#include "puzzle/AnswerManager.h"
#include "puzzle/GameManager.h"
#include "puzzle/InputButton.h"
#include "puzzle/LevelManager.h"
#include "puzzle/LevelTypes.h"
#include "scene/GameScene.h"
#include "storage/SafePlayerPrefs.h"
#include "support/TestEngine.h"

namespace puzzle_testing {

// The real "Game" scene on a fresh data dir with a seeded random source.
struct GameFixture : ::testing::Test {
    testing_support::TestEngine t;

    void SetUp() override {
        // LoadScene goes by name, so the scene is registered first; one frame then runs before the
        // test body.
        GameScene::Register(t.engine);
        t.engine.LoadScene(GameScene::Name);
        t.Frames(1);
    }

    LevelManager& Levels() { return LevelManager::Instance(); }
    GameManager& Game() { return GameManager::Instance(); }
    AnswerManager& Board() { return AnswerManager::Instance(); }
    engine::GameObject& Find(const std::string& path) {
        engine::GameObject* o = t.engine.ActiveScene()->Find(path);
        if (!o) throw std::logic_error("no object at " + path);
        return *o;
    }

    void Play(LevelType type, GameMode mode) {
        Levels().levelType(type);
        Levels().gameMode(mode);
    }
    static void SetFrontier(LevelType type, int value) {
        // Kept as decimal text: 12 is stored as "12".
        SafePlayerPrefs::SetString(LevelManager::GetKeyLevelType(type), std::to_string(value));
    }
    static std::string StoredFrontier(LevelType type) {
        return SafePlayerPrefs::GetString(LevelManager::GetKeyLevelType(type));
    }

    // Presses every true button in cell order, which completes the board.
    void Solve() {
        // This is a copy, so a press that changes the manager's own list cannot disturb the loop.
        auto buttons = Game().TrueInputButtons();
        for (InputButton* b : buttons) b->Button();
    }
    const std::vector<Answer*>& Cells() { return Board().AnswerList(); }
    std::vector<std::string> Entered() {
        std::vector<std::string> out;
        // An unfilled cell gives "", so positions still match the cells.
        for (Answer* a : Cells()) out.push_back(a->Fill() ? a->EnteredValue() : "");
        return out;
    }
};

} // namespace puzzle_testing
