#pragma once

namespace engine {
class Engine;
}

// The makers' Instagram page and Telegram channel, opened in the browser or their app (addresses are settings).
class SocialNetworks {
public:
    SocialNetworks() = delete;

    static void Instagram(engine::Engine& engine);
    static void Telegram(engine::Engine& engine);
};
