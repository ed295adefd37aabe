#pragma once
#include "engine/sdl/KeyboardControl.h"

// The buttons the window's keys press, named by the operations the scene binds them to: a letter an input
// button, Backspace a filled cell, Escape the back button (or a dialog's close button), Enter the way on
// (the win dialog's next level, else start, else play). The front end knows keys; the game knows its buttons.
class GameKeys {
public:
    static sdl::KeyboardControl::Bindings Bindings();
    // The picture the window manager shows for the game's window.
    static constexpr const char* WindowIcon = "Icons/puzzle";
};
