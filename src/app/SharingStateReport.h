#pragma once
#include <nlohmann/json.hpp>

namespace engine {
class Engine;
}

// The guided texts', help prompt's and free coins' part of the driver's `state` line: which guided text the
// Text dialog shows and where its go button leads, the idle-help countdown, and each gift claimed or offered.
class SharingStateReport {
public:
    static void Write(engine::Engine& engine, nlohmann::json& state);
};
