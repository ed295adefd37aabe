#pragma once
#include <string>

namespace engine {
class Engine;
}

// The store page of the makers' other game for the build's store.
class MarzelDownloadLink {
public:
    MarzelDownloadLink() = delete;

    // The store's app-page address followed by the other game's package ("CrossPromoPackage"); empty for a
    // store that is neither Myket nor Bazaar.
    static std::string GetDownloadLink(const engine::Engine& engine);
};
