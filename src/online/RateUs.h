#pragma once
#include <optional>

#include "economy/StoreTypes.h"

namespace engine {
class Engine;
}

// Sends the player to rate the game in the store the build belongs to. On the desktop that is the store web
// site's page of the game, opened with the default handler; the store apps' rating intents are in StoreLinks.
class RateUs {
public:
    RateUs() = delete;

    // Any store but Myket and Bazaar does nothing.
    static void Rate(engine::Engine& engine, std::optional<StoreType> storeType);
};
