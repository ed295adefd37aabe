#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace sdl {

// Where the window was and how large, kept in a small JSON file between runs, so the game opens where the
// player left it. A damaged file or a place no screen shows any more is ignored: the window then opens at its
// default size, centred.
class WindowPlacement {
public:
    struct Rect {
        int x = 0;
        int y = 0;
        int w = 0;
        int h = 0;
    };

    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool fullscreen = false;

    // The file in the user's configuration folder: $XDG_CONFIG_HOME/pendori/window.json, or
    // ~/.config/pendori/window.json; empty when neither is known.
    static std::filesystem::path DefaultFile();
    // None when the file is missing, damaged or holds a size below the smallest window.
    static std::optional<WindowPlacement> Load(const std::filesystem::path& file);
    // Written atomically (a temporary file renamed); false when it cannot be.
    bool Save(const std::filesystem::path& file) const;
    // True when at least a corner of the window's title bar lies on one of the screens' usable areas, so the
    // player can reach it; a window larger than every screen is shrunk to fit the one it is on.
    bool FitScreens(const std::vector<Rect>& screens, int minWidth, int minHeight);
};

} // namespace sdl
