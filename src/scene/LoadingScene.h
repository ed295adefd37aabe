#pragma once

namespace engine {
class Engine;
class Scene;
} // namespace engine

// Builds the small "Loading" scene the game opens on: a title, a bar and a percentage.
class LoadingScene {
public:
    static constexpr const char* Name = "Loading";
    static void Register(engine::Engine& engine);
    static void Build(engine::Scene& scene);
};
