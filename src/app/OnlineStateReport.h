#pragma once
#include <nlohmann/json.hpp>

namespace engine {
class Engine;
}

// The online services' part of the driver's `state` line: whether the network counts as reachable, the web
// requests in flight, the addresses handed to the desktop this run, the player's identity and what each
// online dialog shows, so a script can follow a request from the button to its answer.
class OnlineStateReport {
public:
    static void Write(engine::Engine& engine, nlohmann::json& state);
};
