/*
 * Puts text on the desktop clipboard, refusing while SDL's video subsystem is not running.
 */
#include "engine/sdl/SdlClipboard.h"

#include <SDL.h>

namespace sdl {

bool SdlClipboard::SetText(const std::string& text) {
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return false;
    return SDL_SetClipboardText(text.c_str()) == 0;
}

} // namespace sdl
