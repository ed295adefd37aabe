#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>
#include <string>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "platform/Reachability.h"
#include "platform/RecordingAudio.h"
#include "platform/RecordingHaptics.h"
#include "scene/GameScene.h"
#include "support/TestEngine.h"

namespace testing_support {

// The whole "Game" scene on a fresh data dir, as the player meets it, with recording audio and haptics and a
// network that a test can switch off.
struct GameSceneFixture : ::testing::Test {
    TestEngine t;
    platform::RecordingAudio audio;
    platform::RecordingHaptics haptics;
    platform::Reachability network{true};

    explicit GameSceneFixture(uint64_t seed = 1) : t(seed) {}

    void SetUp() override {
        t.engine.GetServices().Provide<platform::AudioService>(&audio);
        t.engine.GetServices().Provide<platform::HapticService>(&haptics);
        t.engine.GetServices().Provide<platform::Reachability>(&network);
        GameScene::Register(t.engine);
        Restart();
    }

    // The services above, and those of derived fixtures, are destroyed before t: the scene goes first.
    void TearDown() override { t.engine.UnloadScene(); }

    // A new run of the game on the same data: every component is made afresh, only the stored values remain.
    void Restart() {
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
};

} // namespace testing_support
