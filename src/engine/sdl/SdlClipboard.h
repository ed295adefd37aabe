#pragma once
#include <string>

namespace sdl {

// The desktop clipboard, where a share's text waits for the player to paste it beside the picture.
class SdlClipboard {
public:
    SdlClipboard() = delete;
    // False when SDL has no clipboard (no video subsystem).
    static bool SetText(const std::string& text);
};

} // namespace sdl
