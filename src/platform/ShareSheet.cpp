/*
 * Looks up the share sheet service, works out the cache directory and names share results for
 * display or logs.
 */
#include "platform/ShareSheet.h"

#include <cstdlib>
#include <string>

#include "engine/Services.h"

namespace platform {

ShareSheet::~ShareSheet() = default;

ShareSheet* ShareSheet::Of(const engine::Services& services) { return services.Find<ShareSheet>(); }

std::string ShareSheet::CacheDir() {
    const char* cache = std::getenv("XDG_CACHE_HOME");
    // A variable that is set but empty counts as unset. Without HOME as well, the path is
    // relative: "./.cache/pendori".
    if (cache && *cache) return std::string(cache) + "/pendori";
    const char* home = std::getenv("HOME");
    return std::string(home ? home : ".") + "/.cache/pendori";
}

std::string ShareResultName(ShareResult result) {
    switch (result) {
    case ShareResult::Shared:
        return "Shared";
    case ShareResult::NotShared:
        return "NotShared";
    default:
        return "Unknown";
    }
}

} // namespace platform
