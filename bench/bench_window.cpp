// What the game's window costs over the least an SDL2 program needs to show one (bare_sdl): the time from
// start to the first frame and to the first interactive frame (the home screen, after the loading scene's
// fixed 1.5 s, which interactive_after_wait leaves out), the peak resident memory, and the CPU share of a still screen
// over 10 s. Each figure is reported beside the bare program's and as a ratio to it. Needs a display: run under
// `xvfb-run -a`.
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "shell/LoadingGameScene.h"

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

constexpr double LoadingWaitMs = LoadingGameScene::MinimumSeconds * 1000;

struct Run {
    bool ok = false;
    std::string error;
    std::map<std::string, double> marks; // "probe: ..." line -> milliseconds after start
    std::string lastLine;
    long peakKilobytes = 0;
};

// Starts a program with extra environment entries, timestamps every "probe:" line it prints and collects its
// peak memory when it ends.
Run Launch(const std::string& program, const std::vector<std::string>& args, const std::vector<std::string>& env) {
    Run run;
    int pipeFds[2];
    if (pipe(pipeFds) != 0) {
        run.error = "pipe failed";
        return run;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", 0, 0);
    std::vector<std::string> envStrings;
    for (char** e = environ; *e; ++e) envStrings.emplace_back(*e);
    envStrings.insert(envStrings.end(), env.begin(), env.end());
    std::vector<char*> envp, argv;
    for (auto& s : envStrings) envp.push_back(s.data());
    envp.push_back(nullptr);
    std::vector<std::string> argStrings{program};
    argStrings.insert(argStrings.end(), args.begin(), args.end());
    for (auto& s : argStrings) argv.push_back(s.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    auto start = Clock::now();
    int rc = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    close(pipeFds[1]);
    if (rc != 0) {
        close(pipeFds[0]);
        run.error = "cannot start " + program;
        return run;
    }
    FILE* out = fdopen(pipeFds[0], "r");
    char line[512];
    while (std::fgets(line, sizeof line, out)) {
        double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        std::string text(line);
        while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
        if (text.rfind("probe: ", 0) != 0) continue;
        text = text.substr(7);
        run.lastLine = text;
        if (text.rfind("idle cpu", 0) == 0) text = "idle cpu";
        run.marks.emplace(text, ms);
    }
    std::fclose(out);
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    run.peakKilobytes = usage.ru_maxrss;
    run.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    if (!run.ok) run.error = program + " did not end cleanly";
    return run;
}

// The CPU share printed as "idle cpu C s over W s".
double IdleShare(const Run& run) {
    double cpu = 0, wall = 1;
    if (std::sscanf(run.lastLine.c_str(), "idle cpu %lf s over %lf s", &cpu, &wall) != 2 || wall <= 0) return -1;
    return cpu / wall;
}

Run Pendori(const std::string& probe) {
    auto dir = std::filesystem::temp_directory_path() / ("pendori-bench-window-" + std::to_string(getpid()));
    std::filesystem::remove_all(dir);
    // A configuration folder of its own, so every run opens the same window wherever the last one was moved.
    Run run = Launch(PENDORI_BINARY, {"--data-dir", dir.string(), "--seed", "1"},
                     {"PENDORI_PROBE=" + probe, "XDG_CONFIG_HOME=" + (dir / "config").string(),
                      // Nothing leaves the machine: the game's service is a loopback port nobody listens on.
                      "PENDORI_WEB_SERVICE_BASE_URL=http://127.0.0.1:9/"});
    std::filesystem::remove_all(dir);
    return run;
}

bool NeedDisplay(benchmark::State& state) {
    const char* display = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    if ((display && *display) || (wayland && *wayland)) return true;
    state.SkipWithError("needs a display: run under xvfb-run -a");
    return false;
}

void BM_WindowStartAndMemory(benchmark::State& state) {
    if (!NeedDisplay(state)) return;
    double bareFirst = 0, first = 0, interactive = 0, bareRss = 0, rss = 0;
    int n = 0;
    std::vector<double> afterWaitRatios; // each game start against the bare start just before it
    for (auto _ : state) {
        Run bare = Launch(BARE_SDL_BINARY, {}, {});
        Run game = Pendori("interactive");
        if (!bare.ok || !game.ok || !bare.marks.count("first frame") || !game.marks.count("interactive")) {
            state.SkipWithError((bare.error + " " + game.error).c_str());
            return;
        }
        bareFirst += bare.marks["first frame"];
        first += game.marks["first frame"];
        interactive += game.marks["interactive"];
        bareRss += static_cast<double>(bare.peakKilobytes);
        rss += static_cast<double>(game.peakKilobytes);
        afterWaitRatios.push_back((game.marks["interactive"] - LoadingWaitMs) / bare.marks["first frame"]);
        ++n;
        state.SetIterationTime(game.marks["interactive"] / 1000);
    }
    state.counters["bare_first_frame_ms"] = bareFirst / n;
    state.counters["first_frame_ms"] = first / n;
    state.counters["interactive_ms"] = interactive / n;
    state.counters["first_frame_ratio"] = first / bareFirst;
    state.counters["interactive_ratio"] = interactive / bareFirst;
    // The loading screen waits a fixed time on purpose; what the game itself costs is the rest.
    state.counters["interactive_after_wait_ms"] = interactive / n - LoadingWaitMs;
    state.counters["interactive_after_wait_ratio_of_means"] = (interactive / n - LoadingWaitMs) / (bareFirst / n);
    // The figure to compare: on a shared host the bare program's own start drifts by a quarter from one run to
    // the next, and the median of the paired ratios is what one slow or fast run does not move.
    std::sort(afterWaitRatios.begin(), afterWaitRatios.end());
    state.counters["interactive_after_wait_ratio"] = afterWaitRatios[afterWaitRatios.size() / 2];
    state.counters["bare_peak_rss_MB"] = bareRss / n / 1024;
    state.counters["peak_rss_MB"] = rss / n / 1024;
    state.counters["peak_rss_ratio"] = rss / bareRss;
}
BENCHMARK(BM_WindowStartAndMemory)->Iterations(9)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_WindowIdleCpu(benchmark::State& state) {
    if (!NeedDisplay(state)) return;
    for (auto _ : state) {
        Run bare = Launch(BARE_SDL_BINARY, {"idle=10"}, {});
        Run game = Pendori("idle=10");
        double bareShare = IdleShare(bare), share = IdleShare(game);
        if (!bare.ok || !game.ok || bareShare < 0 || share < 0) {
            state.SkipWithError((bare.error + " " + game.error).c_str());
            return;
        }
        state.counters["bare_idle_cpu_percent"] = bareShare * 100;
        state.counters["idle_cpu_percent"] = share * 100;
        // The bare program's share is close to nothing; a floor of 0.01 % keeps the ratio meaningful.
        state.counters["idle_cpu_ratio"] = share / std::max(bareShare, 1e-4);
        state.SetIterationTime(10);
    }
}
BENCHMARK(BM_WindowIdleCpu)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

} // namespace

BENCHMARK_MAIN();
