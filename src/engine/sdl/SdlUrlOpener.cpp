/*
 * Passes the address to SDL and turns its zero-for-success result into true.
 */
#include "engine/sdl/SdlUrlOpener.h"

#include <SDL.h>

namespace sdl {

bool SdlUrlOpener::Open(const std::string& url) { return SDL_OpenURL(url.c_str()) == 0; }

} // namespace sdl
