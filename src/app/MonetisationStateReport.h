#pragma once
#include <nlohmann/json.hpp>

namespace engine {
class Engine;
}

// The adverts part of the driver's `state` line: what the advertising network has loaded and shows, the
// interstitial gate, the banner, both native adverts, the rewarded adverts counted, and the advert quota with
// its locks. It only reads; nothing it reports is created or written by asking.
class MonetisationStateReport {
public:
    static void Write(engine::Engine& engine, nlohmann::json& state);
};
