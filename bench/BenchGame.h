#pragma once
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/Engine.h"
#include "scene/GameScene.h"

// The real "Game" scene on a data directory of its own, as a fresh install would have it, for the benchmarks
// that time parts of the game in process. The directory goes with the object.
struct BenchGame {
    static constexpr double FrameSeconds = 1.0 / 60;

    std::filesystem::path dir;
    std::unique_ptr<engine::Engine> engine;

    explicit BenchGame(const std::string& name)
        : dir(std::filesystem::temp_directory_path() / ("pendori-bench-" + name + "-" + std::to_string(::getpid()))) {
        std::filesystem::remove_all(dir);
        engine::EngineOptions options;
        options.dataDir = dir;
        const char* assets = std::getenv("PENDORI_ASSETS");
        options.assetsDir =
            assets && *assets ? std::filesystem::path(assets) : std::filesystem::path(PENDORI_DEFAULT_ASSETS_DIR);
        options.seed = 1;
        options.seeded = true;
        options.localNow = engine::DateTime::Parse("2026-03-20 10:00:00");
        options.zoneOffsetMinutes = 210;
        engine::Log quiet;
        quiet.SetSink(nullptr);
        options.settings = engine::Settings::FromFile(options.assetsDir / "settings.json", quiet);
        engine = std::make_unique<engine::Engine>(std::move(options));
        engine->GetLog().SetSink(nullptr);
        GameScene::Register(*engine);
        engine->LoadScene(GameScene::Name);
        engine->Frame(FrameSeconds);
    }
    ~BenchGame() {
        engine.reset();
        std::filesystem::remove_all(dir);
    }
    BenchGame(const BenchGame&) = delete;
    BenchGame& operator=(const BenchGame&) = delete;
};
