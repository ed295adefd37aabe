#pragma once
#include <string>

namespace engine {
class Services;
}

namespace platform {

// Hands an address (a web page, a store page, a "mailto:" mail) to the device's default handler for it.
class UrlOpener {
public:
    virtual ~UrlOpener();
    // False when no handler took it; the game ignores that, as there is nothing more it could do.
    virtual bool Open(const std::string& url) = 0;

    // Through the opener the application provided; false with none.
    static bool OpenWith(const engine::Services& services, const std::string& url);
};

} // namespace platform
