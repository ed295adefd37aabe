/*
 * Gives the economy and hint tests a running game scene and short ways to set up, play and inspect
 * it. Coins and frontiers are written to and read from the preferences as decimal text, the form
 * in which the game stores them. A typical test sets these, calls Start, then Solve, and steps the
 * clock through t before looking at the result. Sounds and haptics come from recorders that are
 * emptied by reading.
 */
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "economy/ChestManager.h"
#include "economy/CoinManager.h"
#include "economy/CoinObjectManager.h"
#include "economy/WheelOfFortuneManager.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "hints/GuideManager.h"
#include "platform/Reachability.h"
#include "platform/RecordingAudio.h"
#include "platform/RecordingHaptics.h"
#include "puzzle/Answer.h"
#include "puzzle/AnswerManager.h"
#include "puzzle/GameManager.h"
#include "puzzle/InputButton.h"
#include "puzzle/LevelManager.h"
#include "scene/GameScene.h"
#include "feedback/HapticManager.h"
#include "shell/MessageManager.h"
#include "feedback/SoundManager.h"
#include "storage/SafePlayerPrefs.h"
#include "support/GameSceneFixture.h"
#include "support/TestEngine.h"

namespace economy_test {

// The whole "Game" scene, with what the economy's and hints' tests ask of it.
struct EconomyFixture : testing_support::GameSceneFixture {
    explicit EconomyFixture(uint64_t seed = 1) : GameSceneFixture(seed) {}

    // Writes the stored text directly, so no coin animation or sound is set off.
    static void SetCoins(int value) { SafePlayerPrefs::SetString(CoinManager::CoinKey, std::to_string(value)); }
    static std::string StoredCoins() { return SafePlayerPrefs::GetString(CoinManager::CoinKey); }
    static void SetFrontier(LevelType type, int value) {
        SafePlayerPrefs::SetString(LevelManager::GetKeyLevelType(type), std::to_string(value));
    }
    // Throws when the stored text is empty or does not begin with a number, so the key has to be
    // written before this is called.
    static int Frontier(LevelType type) {
        return std::stoi(SafePlayerPrefs::GetString(LevelManager::GetKeyLevelType(type)));
    }

    // The type and mode are set before StartLevel, since the level to load depends on them.
    // Proverbs are played with whole words, the other types with letters. A failed ASSERT here
    // leaves only this helper, and the calling test goes on. The last frame lets the new level
    // settle.
    void Start(LevelType type, int number) {
        LevelManager& levels = LevelManager::Instance();
        levels.levelType(type);
        levels.gameMode(type == LevelType::Proverbs ? GameMode::Words : GameMode::Letters);
        levels.StartLevel(number);
        ASSERT_EQ(levels.LevelNumber(), number);
        t.Frames(1);
    }
    const std::vector<Answer*>& Cells() { return AnswerManager::Instance().AnswerList(); }
    std::vector<InputButton*> TrueButtons() { return GameManager::Instance().TrueInputButtons(); }
    std::vector<InputButton*> Decoys() { return GameManager::Instance().OtherInputButtons(); }
    // Presses the buttons that belong to the answer, in list order. Inactive ones are skipped,
    // since a player could not press them. The list is a copy, so presses that change the game's
    // own list do not disturb the loop.
    void Solve() {
        for (InputButton* b : TrueButtons()) {
            if (b->Btn->ActiveSelf()) b->Button();
        }
    }

    // Dialogs open on the next frame.
    bool Open(MessageManager::Message m) { return MessageManager::Instance().IsShown(m); }
    // Returns the names of the clips played since the last call and empties the record. Call it
    // once and drop the result to ignore earlier sounds; keep the result when several names are to
    // be checked.
    std::vector<std::string> Sounds() {
        std::vector<std::string> names;
        for (int clip : audio.Drain()) names.push_back(SoundManager::SoundName(clip));
        return names;
    }
    // Empties its record on reading, as Sounds does.
    std::vector<std::string> HapticNames() {
        std::vector<std::string> names;
        for (auto kind : haptics.Drain()) names.push_back(HapticManager::KindName(kind));
        return names;
    }
    static bool Has(const std::vector<std::string>& list, const std::string& name) {
        return std::find(list.begin(), list.end(), name) != list.end();
    }
};

} // namespace economy_test
