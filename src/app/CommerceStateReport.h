#pragma once
#include <nlohmann/json.hpp>

namespace engine {
class Engine;
}

// The coin store's, analytics' and notifications' part of the driver's `state` line: the packs on sale, the
// purchase history and the purchases still pending, the sandbox store's orders and its open confirmation.
class CommerceStateReport {
public:
    static void Write(engine::Engine& engine, nlohmann::json& state);
};
