#pragma once

namespace engine {
class Engine;
class Scene;
class GameObject;
} // namespace engine

// Builds the "Game" scene: the canvas with its three panels, the shared screen elements, the dialog layer and
// the managers, then hands each part of the game its own builder. Paths are the game's interface to the
// driver: Game/Canvas/GamePanel/ClearButton, Game/Canvas/Messages/YouWin, Game/Managers/UiManager.
class GameScene {
public:
    static constexpr const char* Name = "Game";
    static void Register(engine::Engine& engine);
    static void Build(engine::Scene& scene);

    // The well-known containers, found by path.
    static engine::GameObject& Canvas(engine::Scene& scene);
    static engine::GameObject& Managers(engine::Scene& scene);
    static engine::GameObject& Panel(engine::Scene& scene, const char* name); // "HomePanel", "LevelPanel", "GamePanel"
    static engine::GameObject& Messages(engine::Scene& scene);
    static engine::GameObject& Shared(engine::Scene& scene);
};
