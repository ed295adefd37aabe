#pragma once
#include <string>

#include "platform/UrlOpener.h"

namespace sdl {

// Opens addresses with the desktop's default handlers (the browser, the mail program) through SDL_OpenURL.
class SdlUrlOpener : public platform::UrlOpener {
public:
    bool Open(const std::string& url) override;
};

} // namespace sdl
