// What starting a level costs inside one frame: GameManager::LoadLevel of a season-2 Words level, which reads
// and parses the season asset, reads the shuffle key and rebuilds the reordering map, builds the answer board
// from its templates and deals the pieces onto random buttons. Reported as the median of 1,000 loads and as a
// share of a 16.7 ms frame.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <vector>

#include "BenchGame.h"
#include "engine/Engine.h"
#include "puzzle/GameManager.h"
#include "puzzle/LevelManager.h"
#include "puzzle/LevelShuffleGenerator.h"
#include "scene/GameScene.h"

namespace fs = std::filesystem;

namespace {

constexpr double FrameSeconds = BenchGame::FrameSeconds;

void BM_LoadLevelSeason2(benchmark::State& state) {
    BenchGame game("level");
    LevelManager::Instance().levelType(LevelType::Words);
    LevelManager::Instance().gameMode(GameMode::Letters);
    GameManager& manager = GameManager::Instance();
    // The key exists after the first lookup past season 1; every load still reads it and rebuilds the map.
    LevelShuffleGenerator::GetOrCreateShuffleKey();
    std::vector<double> seconds;
    seconds.reserve(1000);
    int level = 26;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        manager.LoadLevel(level, LevelType::Words, GameMode::Letters);
        auto end = std::chrono::steady_clock::now();
        seconds.push_back(std::chrono::duration<double>(end - start).count());
        level = level == 50 ? 26 : level + 1;
        // The old board's removal happens at the end of the frame, outside the load.
        state.PauseTiming();
        game.engine->Frame(FrameSeconds);
        state.ResumeTiming();
    }
    std::sort(seconds.begin(), seconds.end());
    double median = seconds[seconds.size() / 2];
    state.counters["median_us"] = median * 1e6;
    state.counters["p99_us"] = seconds[seconds.size() * 99 / 100] * 1e6;
    state.counters["frame_share_pct"] = median / FrameSeconds * 100;
}

} // namespace

BENCHMARK(BM_LoadLevelSeason2)->Iterations(1000)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
