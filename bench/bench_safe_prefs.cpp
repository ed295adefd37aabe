// What the protected store's write costs over the disk work it cannot avoid: one SetString (encipher name and
// value, serialise the store, atomic save) against writing the same bytes with the same durability by hand.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "engine/Engine.h"
#include "platform/Crypto.h"
#include "storage/SafePlayerPrefs.h"

namespace fs = std::filesystem;

namespace {

constexpr int StoreSize = 30;

// One engine for the process, as in the game, on a data directory of its own under the temporary directory
// (the disk the game's data would be on, so fsync costs what it costs there).
struct BenchEngine {
    fs::path dir;
    std::unique_ptr<engine::Engine> engine;

    BenchEngine() : dir(fs::temp_directory_path() / ("pendori-bench-" + std::to_string(::getpid()))) {
        fs::remove_all(dir);
        engine::EngineOptions options;
        options.dataDir = dir;
        options.settings.Set("PassPhrase", "Kp4@Zt8!Wm3#Rv6$Qx2&");
        engine = std::make_unique<engine::Engine>(std::move(options));
        for (int i = 0; i < StoreSize - 1; ++i) SafePlayerPrefs::SetString("Key" + std::to_string(i), "12345");
        SafePlayerPrefs::SetString("Coin", "200");
    }
    ~BenchEngine() {
        engine.reset();
        fs::remove_all(dir);
    }
    fs::path File() const { return dir / "prefs.json"; }
};

BenchEngine& Shared() {
    static BenchEngine bench;
    return bench;
}

void Check(bool ok, benchmark::State& state, const char* what) {
    if (!ok) state.SkipWithError(what);
}

void BM_ProtectedSetString(benchmark::State& state) {
    BenchEngine& bench = Shared();
    int coins = 200;
    for (auto _ : state) SafePlayerPrefs::SetString("Coin", std::to_string(coins++ % 1000));
    state.counters["keys"] = static_cast<double>(bench.engine->Prefs().Size());
}
BENCHMARK(BM_ProtectedSetString)->Unit(benchmark::kMicrosecond);

// The same bytes the store saves, written, fsynced and renamed over the file; with the directory fsync as well
// when the argument is 1, which is what the store's save also does.
void BM_BareWriteFsyncRename(benchmark::State& state) {
    BenchEngine& bench = Shared();
    std::ifstream in(bench.File(), std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    const fs::path target = bench.dir / "bare.json";
    const fs::path temp = bench.dir / ".bare.json.tmp";
    const bool syncDirectory = state.range(0) == 1;
    for (auto _ : state) {
        int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        Check(fd >= 0, state, "open");
        Check(::write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size()), state, "write");
        Check(::fsync(fd) == 0, state, "fsync");
        ::close(fd);
        Check(::rename(temp.c_str(), target.c_str()) == 0, state, "rename");
        if (syncDirectory) {
            int dirFd = ::open(bench.dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
            Check(dirFd >= 0 && ::fsync(dirFd) == 0, state, "fsync directory");
            ::close(dirFd);
        }
    }
    state.counters["bytes"] = static_cast<double>(bytes.size());
}
BENCHMARK(BM_BareWriteFsyncRename)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The cipher part alone (digest of the pass phrase, a fresh cipher, Base64), paid twice by every SetString.
void BM_EncipherText(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(platform::Crypto::EncipherText("WordsLevel", "Kp4@Zt8!Wm3#Rv6$Qx2&"));
}
BENCHMARK(BM_EncipherText)->Unit(benchmark::kMicrosecond);

// A read as the game makes it (the key derived and the name enciphered once, kept), against the same read
// paying both every time, which is what every read cost before they were kept.
void BM_ProtectedGetString(benchmark::State& state) {
    Shared();
    for (auto _ : state) benchmark::DoNotOptimize(SafePlayerPrefs::GetString("Coin"));
}
BENCHMARK(BM_ProtectedGetString)->Unit(benchmark::kMicrosecond);

void BM_GetStringDerivingEveryTime(benchmark::State& state) {
    BenchEngine& bench = Shared();
    const std::string phrase = "Kp4@Zt8!Wm3#Rv6$Qx2&";
    for (auto _ : state) {
        const std::string name = platform::Crypto::EncipherText("Coin", phrase);
        benchmark::DoNotOptimize(platform::Crypto::DecipherText(bench.engine->Prefs().GetString(name), phrase));
    }
}
BENCHMARK(BM_GetStringDerivingEveryTime)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
