#pragma once
#include <atomic>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "engine/Engine.h"

namespace testing_support {

// A fresh data directory under the system's temporary directory, removed again with the object.
class TempDir {
public:
    TempDir() {
        static std::atomic<int> counter{0};
        path_ = std::filesystem::temp_directory_path() /
                ("pendori-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~TempDir() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path path_;
};

inline std::filesystem::path AssetsDir() {
    if (const char* env = std::getenv("PENDORI_ASSETS")) return env;
    return PENDORI_DEFAULT_ASSETS_DIR;
}

// An engine on a temporary data dir with a seeded random source and the device clock at a fixed moment.
struct TestEngine {
    TempDir dir;
    engine::Engine engine;

    explicit TestEngine(uint64_t seed = 1, const std::string& now = "2026-03-20 10:00:00", int zoneMinutes = 210)
        : engine(Options(dir.Path(), seed, now, zoneMinutes)) {}

    static engine::EngineOptions Options(const std::filesystem::path& dataDir, uint64_t seed, const std::string& now,
                                         int zoneMinutes) {
        engine::EngineOptions o;
        o.dataDir = dataDir;
        o.assetsDir = AssetsDir();
        o.seed = seed;
        o.seeded = true;
        o.localNow = engine::DateTime::Parse(now);
        o.zoneOffsetMinutes = zoneMinutes;
        engine::Log quiet;
        quiet.SetSink(nullptr);
        o.settings = engine::Settings::FromFile(o.assetsDir / "settings.json", quiet);
        return o;
    }

    // Runs frames of 1/60 s.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Frame(1.0 / 60);
    }
    void Seconds(double s) { Frames(static_cast<int>(s * 60 + 0.5)); }
};

} // namespace testing_support
