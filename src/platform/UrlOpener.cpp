/*
 * Passes an address to the registered opener, and reports false when there is none or it declines.
 */
#include "platform/UrlOpener.h"

#include "engine/Services.h"

namespace platform {

UrlOpener::~UrlOpener() = default;

bool UrlOpener::OpenWith(const engine::Services& services, const std::string& url) {
    UrlOpener* opener = services.Find<UrlOpener>();
    return opener && opener->Open(url);
}

} // namespace platform
