#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "economy/CoinManager.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "feedback/SoundManager.h"
#include "puzzle/GameManager.h"
#include "puzzle/InputButton.h"
#include "puzzle/LevelManager.h"
#include "scene/GameScene.h"
#include "storage/SafePlayerPrefs.h"
#include "support/GameSceneFixture.h"
#include "timed/TimeAwardItem.h"
#include "timed/TimeAwardManager.h"
#include "timed/TimeLevelLockManager.h"
#include "timed/TimeLevelManager.h"
#include "timed/TimedSteps.h"

namespace timed_test {

// The whole "Game" scene with the timed mode open (60 completed levels), and adverts and reminders that a test
// scripts: an advert is ready or not, and every request is counted.
struct TimedFixture : testing_support::GameSceneFixture {
    bool advertReady = true;
    int rewardedAsked = 0;
    int interstitialsAsked = 0;
    std::vector<double> notices;

    // Frames of 1/64 s keep every reading of the real-time clock exact, so a test can bring the run's clock to
    // exactly zero.
    static constexpr double FrameSeconds = 1.0 / 64;

    void SetUp() override {
        t.engine.GetServices().Provide<platform::AudioService>(&audio);
        t.engine.GetServices().Provide<platform::HapticService>(&haptics);
        t.engine.GetServices().Provide<platform::Reachability>(&network);
        // Every load of the scene gets the scripted adverts and reminders before any start step runs.
        t.engine.RegisterScene(GameScene::Name, [this](engine::Scene& scene) {
            GameScene::Build(scene);
            TimedSteps& steps = *scene.Find("Game/Managers/TimedSteps")->GetComponent<TimedSteps>();
            steps.ShowRewarded = [this](std::function<void()> reward) {
                ++rewardedAsked;
                if (advertReady) reward();
            };
            steps.ShowInterstitial = [this] { ++interstitialsAsked; };
            steps.ScheduleLockNotice = [this](double seconds) { notices.push_back(seconds); };
        });
        SetFrontier(LevelType::Words, 61);
        Restart();
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) t.engine.Frame(FrameSeconds);
    }

    static void SetFrontier(LevelType type, int value) {
        SafePlayerPrefs::SetString(LevelManager::GetKeyLevelType(type), std::to_string(value));
    }
    static void SetCoins(int value) { SafePlayerPrefs::SetString(CoinManager::CoinKey, std::to_string(value)); }
    static int Coins() { return CoinManager::Instance().GetCoinAmount(); }

    static TimeLevelManager& Run() { return TimeLevelManager::Instance(); }
    static TimeLevelLockManager& Lock() { return TimeLevelLockManager::Instance(); }
    static TimeAwardManager& Awards() { return *Run().timeAwardManager; }

    // Replaces the scene's ladder with these (levels, award) steps, keeping the first items of it.
    static void UseLadder(const std::vector<std::pair<int, int>>& steps) {
        auto& items = Awards().timeAwardItems;
        ASSERT_GE(items.size(), steps.size());
        items.resize(steps.size());
        for (std::size_t i = 0; i < steps.size(); ++i) {
            items[i]->level = steps[i].first;
            items[i]->award = steps[i].second;
        }
    }

    // Starts a run the way the home button does.
    void StartRun() {
        Run().StartGame();
        Frames(1);
    }
    // Presses the true buttons of the level on the board, then lets the run take the next level.
    void Solve() {
        for (InputButton* b : GameManager::Instance().TrueInputButtons()) {
            if (b->Btn->ActiveSelf()) b->Button();
        }
        Frames(2);
    }
    // One frame of exactly this many seconds.
    void Pass(double seconds) { t.engine.Frame(seconds); }
    void MoveWallClock(double seconds) { t.engine.GetClock().MoveWallClock(seconds); }

    std::vector<std::string> Sounds() {
        std::vector<std::string> names;
        for (int clip : audio.Drain()) names.push_back(SoundManager::SoundName(clip));
        return names;
    }
    static bool Shown(const engine::GameObject* o) { return o && o->ActiveInHierarchy(); }
};

} // namespace timed_test
