// Whatever bytes lie in prefs.json, loading must either read a store that saves and reloads unchanged, or set the
// file aside byte for byte and start empty; never crash, never lose the file.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/Log.h"
#include "engine/PlayerPrefs.h"

namespace fs = std::filesystem;

namespace {

fs::path WorkDir() {
    // Memory-backed where there is one: every run saves with fsync.
    static const fs::path dir = [] {
        fs::path base = fs::exists("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
        return base / ("pendori-fuzz-prefs-" + std::to_string(::getpid()));
    }();
    return dir;
}

std::string Read(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const fs::path dir = WorkDir();
    fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path file = dir / "prefs.json";
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    std::ofstream(file, std::ios::binary) << bytes;

    engine::Log log;
    log.SetSink(nullptr);
    engine::PlayerPrefs prefs(file, log);

    if (!log.Lines().empty()) {
        // Damaged: exactly one line, an empty store, and the bytes kept beside it.
        if (log.Lines().size() != 1 || prefs.Size() != 0 || fs::exists(file)) std::abort();
        int kept = 0;
        for (const auto& entry : fs::directory_iterator(dir)) kept += Read(entry.path()) == bytes;
        if (kept != 1) std::abort();
        return 0;
    }
    const auto expected = nlohmann::json::parse(bytes).get<std::map<std::string, std::string>>();
    if (prefs.Size() != expected.size()) std::abort();
    prefs.Save();
    engine::PlayerPrefs reloaded(file, log);
    if (!log.Lines().empty() || reloaded.Size() != expected.size()) std::abort();
    for (const auto& [key, value] : expected) {
        if (!reloaded.HasKey(key) || reloaded.GetString(key) != value) std::abort();
    }
    return 0;
}
