#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace sdl {

// Which Persian letter a key stands for: the letter itself when the player types on a Persian layout, or the
// letter the standard Persian layout (ISIRI 9147) puts on that physical key when the system layout is Latin,
// so the game is playable from any keyboard.
class KeyboardLayout {
public:
    // A key by its physical position, named after the US layout's character on it ('q', ';', '[' ...), which is
    // what SDL's scancodes mean.
    static std::optional<std::string> FromPosition(char usKey, bool shift);
    // The Persian letter a typed text is, with the Arabic forms a Persian keyboard may send (kaf, yeh, alef
    // maksura) read as their Persian letters; none when the text is not exactly one Persian letter.
    static std::optional<std::string> FromTyped(std::string_view utf8);
    // What a key press means: the typed letter when it is Persian, else the letter at the key's position (usKey
    // 0 when the key is not one of the letter keys).
    static std::optional<std::string> Resolve(std::string_view typed, char usKey, bool shift);
    // The US layout character on an SDL scancode's key, or 0 for keys that carry no letter.
    static char UsKeyForScancode(int scancode);
    // Two pieces that the board takes as the same letter (the Arabic and Persian forms of yeh and kaf).
    static bool SameLetter(std::string_view a, std::string_view b);
};

} // namespace sdl
