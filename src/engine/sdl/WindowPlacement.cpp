/*
 * Reads, writes and corrects the saved window rectangle. Load rejects the file as a whole if a
 * coordinate or size is missing or out of range, and FitScreens checks a placement against the
 * present screens and pulls it inside one. Save turns a failed write into its return value.
 */
#include "engine/sdl/WindowPlacement.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>

#include "engine/AtomicFile.h"

namespace sdl {

std::filesystem::path WindowPlacement::DefaultFile() {
    if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg)
        return std::filesystem::path(xdg) / "pendori" / "window.json";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".config" / "pendori" / "window.json";
    return {};
}

std::optional<WindowPlacement> WindowPlacement::Load(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // With exceptions off, bad JSON gives a discarded value, which is not an object and so ends in
    // nullopt.
    nlohmann::json j = nlohmann::json::parse(bytes, nullptr, false);
    if (!j.is_object()) return std::nullopt;
    WindowPlacement p;
    auto number = [&j](const char* key, int& out, int low, int high) {
        auto it = j.find(key);
        if (it == j.end() || !it->is_number_integer()) return false;
        auto v = it->get<long long>();
        if (v < low || v > high) return false;
        out = static_cast<int>(v);
        return true;
    };
    // The bound of 1048576 keeps sums such as x + width in FitScreens far from int overflow. The
    // smallest window size is checked there too, not here.
    constexpr int Far = 1 << 20;
    if (!number("x", p.x, -Far, Far) || !number("y", p.y, -Far, Far) || !number("width", p.width, 1, Far) ||
        !number("height", p.height, 1, Far))
        return std::nullopt;
    auto fs = j.find("fullscreen");
    p.fullscreen = fs != j.end() && fs->is_boolean() && fs->get<bool>();
    return p;
}

bool WindowPlacement::Save(const std::filesystem::path& file) const {
    if (file.empty()) return false;
    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
    nlohmann::json j{{"x", x}, {"y", y}, {"width", width}, {"height", height}, {"fullscreen", fullscreen}};
    try {
        engine::AtomicFile::Write(file, j.dump(2) + '\n', "." + file.filename().string() + ".tmp-");
    } catch (const std::exception&) {
        return false;
    }
    return true;
}

// The first screen that holds one of the two probe points wins; when none does, the fields stay as
// they were.
bool WindowPlacement::FitScreens(const std::vector<Rect>& screens, int minWidth, int minHeight) {
    if (width < minWidth || height < minHeight) return false;
    // The title bar's two top corners, a little inside the window.
    for (const Rect& s : screens) {
        auto inside = [&s](int px, int py) { return px >= s.x && px < s.x + s.w && py >= s.y && py < s.y + s.h; };
        if (!inside(x + 16, y + 8) && !inside(x + width - 16, y + 8)) continue;
        // The size is cut before the position, so the clamp's upper limit does not fall below its
        // lower one. On a 1920 wide screen at 0, a window 800 wide at 1800 moves to 1120.
        width = std::min(width, s.w);
        height = std::min(height, s.h);
        x = std::clamp(x, s.x, s.x + s.w - width);
        y = std::clamp(y, s.y, s.y + s.h - height);
        return true;
    }
    return false;
}

} // namespace sdl
