#pragma once
#include <optional>
#include <string>

namespace engine {
class Engine;
}

#include "economy/StoreType.h"

// The build's store from the "StoreType" setting, and the names the web service and the mails use.
class StoreTypes {
public:
    StoreTypes() = delete;

    // "Myket" or "Bazaar"; nothing for any other text.
    static std::optional<StoreType> Parse(const std::string& text);
    static std::optional<StoreType> OfBuild(const engine::Engine& engine);
    // "Bazaar", "Myket"; the setting's own text for an unknown store, so a report still says what it was.
    static std::string Name(const engine::Engine& engine);
    static const char* Name(StoreType type) { return type == StoreType::Bazaar ? "Bazaar" : "Myket"; }
};
