// What a frame costs the loop with nothing on screen changing, and what a minute of scripted play costs the
// CPU, each against the frame as it was before a failing update's label and the layout pass were made lazy.
// "before" is this build's frame with that work put back (every update's label built, the whole tree laid out
// every frame), measured in the same run and interleaved with "now", so the machine's load hits both alike.
// A third measure is the same pass while a timed run's clock ticks, against the still frame of the same run.
// Prints one line a measure: the median of the rounds, and now / before.
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "BenchGame.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/sdl/MediaAssets.h"
#include "engine/sdl/Renderer.h"
#include "puzzle/GameManager.h"
#include "puzzle/InputButton.h"
#include "scene/IconCatalogue.h"
#include "puzzle/LevelManager.h"
#include "scene/GameScene.h"
#include "shell/MessageManager.h"
#include "shell/UiManager.h"
#include "storage/SafePlayerPrefs.h"
#include "timed/TimeLevelManager.h"

namespace fs = std::filesystem;

namespace {

constexpr double FrameSeconds = BenchGame::FrameSeconds;
constexpr int Rounds = 7;
constexpr int StillFrames = 600;
constexpr int MinuteFrames = 3600;

void BuildLabels(engine::GameObject& object) {
    if (!object.ActiveSelf()) return;
    for (const auto& c : object.Components()) {
        if (!c->IsActiveAndEnabled()) continue;
        std::string label = "Update of " + c->Object().Path();
        benchmark::DoNotOptimize(label);
    }
    for (const auto& child : object.Children()) BuildLabels(*child);
}

// One frame; "before" adds the work every frame used to do whether or not it was needed.
void Frame(engine::Engine& e, bool before) {
    e.Frame(FrameSeconds);
    if (!before) return;
    BuildLabels(e.ActiveScene()->Root());
    e.ActiveScene()->Root().MarkLayoutChanged();
    e.UpdateLayout();
}

double CpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// Seconds of one still frame's whole loop pass on the settled home panel: the engine's frame and the window's
// listing of what it would draw, whose unchanged hash then spares the drawing.
double StillFrame(BenchGame& game, sdl::Renderer& renderer, bool before) {
    auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < StillFrames; ++i) {
        Frame(*game.engine, before);
        benchmark::DoNotOptimize(renderer.Prepare(game.engine->ActiveScene()->Root()));
    }
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / StillFrames;
}

// CPU seconds of a minute of play from a fresh install: the level panel, the frontier level, a press on the
// next true button every 20 frames as a player taps, the next level half a second after each win.
double MinuteOfPlay(bool before, int& won) {
    BenchGame game("frame");
    engine::Engine& e = *game.engine;
    double start = CpuSeconds();
    UiManager::Instance().GoToLevelPanel();
    for (int i = 0; i < 30; ++i) Frame(e, before);
    LevelManager::Instance().StartBtn();
    int sinceWin = -1;
    for (int frame = 0; frame < MinuteFrames; ++frame) {
        if (frame % 20 == 0) {
            if (MessageManager::Instance().IsShown(MessageManager::Message::YouWin)) {
                if (sinceWin < 0) sinceWin = frame;
                if (frame - sinceWin >= 30) {
                    LevelManager::Instance().GoNextLevel();
                    sinceWin = -1;
                }
            } else {
                for (InputButton* b : GameManager::Instance().TrueInputButtons()) {
                    if (b->Btn->ActiveInHierarchy()) {
                        e.QueueClick(b->Btn->WorldRect().Center());
                        break;
                    }
                }
            }
        }
        Frame(e, before);
    }
    double spent = CpuSeconds() - start;
    won = LevelManager::Instance().GetLast(LevelType::Words) - 1;
    return spent;
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

} // namespace

int main() {
    std::vector<double> stillNow, stillBefore, playNow, playBefore, timedNow;
    {
        // The window's renderer on a surface in memory: the same listing code, no display needed.
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 540, 960, 32, SDL_PIXELFORMAT_ARGB8888);
        SDL_Renderer* target = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
        if (!target) {
            std::fprintf(stderr, "bench_frame: no software renderer: %s\n", SDL_GetError());
            return 1;
        }
        BenchGame game("frame");
        sdl::MediaAssets media(game.engine->GetResources().Dir(), &IconCatalogue::EmojiFor);
        sdl::Renderer renderer(target, media);
        UiManager::Instance().GoToHomePanel();
        for (int i = 0; i < 180; ++i) game.engine->Frame(FrameSeconds);
        for (int r = 0; r < Rounds; ++r) {
            stillNow.push_back(StillFrame(game, renderer, false));
            stillBefore.push_back(StillFrame(game, renderer, true));
        }
        // The same pass while a timed run's clock ticks on the game panel (its text changes every second), for
        // 7 rounds of 10 s: within the run's 90 s, so the clock never stops.
        SafePlayerPrefs::SetString(LevelManager::GetKeyLevelType(LevelType::Words), "61");
        TimeLevelManager::Instance().StartGame();
        for (int i = 0; i < 30; ++i) game.engine->Frame(FrameSeconds);
        for (int r = 0; r < Rounds; ++r) timedNow.push_back(StillFrame(game, renderer, false));
        if (!TimeLevelManager::Instance().IsRunning()) {
            std::fprintf(stderr, "bench_frame: the timed run stopped during its measure\n");
            return 1;
        }
        SDL_DestroyRenderer(target);
        SDL_FreeSurface(surface);
    }
    int wonNow = 0, wonBefore = 0;
    for (int r = 0; r < Rounds; ++r) {
        playNow.push_back(MinuteOfPlay(false, wonNow));
        playBefore.push_back(MinuteOfPlay(true, wonBefore));
    }
    double sn = Median(stillNow), sb = Median(stillBefore), pn = Median(playNow), pb = Median(playBefore);
    double tn = Median(timedNow);
    std::printf(
        "still frame, whole loop pass: now %.1f us (%.2f %% of a 16.7 ms frame), before %.1f us (%.2f %%), "
        "now/before %.3f\n",
        sn * 1e6, sn / FrameSeconds * 100, sb * 1e6, sb / FrameSeconds * 100, sn / sb);
    std::printf("timed run frame, whole loop pass: %.1f us (%.2f %% of a 16.7 ms frame), timed/still %.3f\n", tn * 1e6,
                tn / FrameSeconds * 100, tn / sn);
    std::printf("a minute of scripted play (%d and %d levels won), CPU: now %.3f s, before %.3f s, now/before %.3f\n",
                wonNow, wonBefore, pn, pb, pn / pb);
    return 0;
}
