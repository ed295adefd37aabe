/*
 * Creates the skeleton of the game's object tree, then runs the builders that fill it. The
 * Managers and Canvas branches come first, because builders fetch them by path through the
 * accessors below. The step components are filled before the managers they call are built, which
 * works because their functions look those managers up only when run. Builders receive nothing but
 * the scene, so their order decides whether one finds what another made.
 */
#include "scene/GameScene.h"

#include <stdexcept>
#include <string>

#include "engine/Engine.h"
#include "engine/Image.h"
#include "scene/ChallengeCardScene.h"
#include "scene/CommerceScene.h"
#include "scene/EconomyScene.h"
#include "scene/FreeCoinScene.h"
#include "puzzle/LevelSteps.h"
#include "scene/GameGuideTextSteps.h"
#include "scene/GameHandOffSteps.h"
#include "scene/GameLevelSteps.h"
#include "scene/GamePanelSteps.h"
#include "scene/GuideTextScene.h"
#include "scene/OnlineScene.h"
#include "scene/GameAdvertSteps.h"
#include "scene/MonetisationScene.h"
#include "shell/AdvertSteps.h"
#include "shell/PanelSteps.h"
#include "scene/PuzzleScene.h"
#include "scene/SharingScene.h"
#include "scene/ShellScene.h"
#include "scene/TimedScene.h"
#include "scene/UiKit.h"
#include "shell/GuideTextSteps.h"
#include "shell/HandOffSteps.h"
#include "shell/PanelSteps.h"

namespace {

// Turns a missing object into a logic_error that names the path, such as "scene has no
// Game/Canvas/Shared", so the accessors can return references. Code that can do without an object
// calls Find itself and tests for null.
engine::GameObject& Must(engine::Scene& scene, const std::string& path) {
    engine::GameObject* o = scene.Find(path);
    if (!o) throw std::logic_error("scene has no " + path);
    return *o;
}

} // namespace

// Hands Build over as a function pointer, so the engine can build the scene by its name.
void GameScene::Register(engine::Engine& engine) { engine.RegisterScene(Name, &GameScene::Build); }

void GameScene::Build(engine::Scene& scene) {
    engine::GameObject& game = scene.Root().AddChild("Game");
    game.Rect().Stretch();
    engine::GameObject& managers = game.AddChild("Managers");
    managers.Rect().Stretch();
    // Puzzle play and the shell reach the parts above them only through these.
    GameLevelSteps::Fill(managers.AddChild("LevelSteps").AddComponent<LevelSteps>());
    GamePanelSteps::Fill(managers.AddChild("PanelSteps").AddComponent<PanelSteps>());
    GameHandOffSteps::Fill(managers.AddChild("HandOffSteps").AddComponent<HandOffSteps>());
    GameAdvertSteps::Fill(managers.AddChild("AdvertSteps").AddComponent<AdvertSteps>());
    GameGuideTextSteps::Fill(managers.AddChild("GuideTextSteps").AddComponent<GuideTextSteps>());
    engine::GameObject& canvas = UiKit::Fill(game, "Canvas");
    canvas.AddComponent<engine::Image>().color = UiKit::Colors().background;
    // These names are part of the paths that Panel looks up, so they must match its callers'
    // strings.
    for (const char* panel : {"HomePanel", "LevelPanel", "GamePanel"}) UiKit::Fill(canvas, panel);
    UiKit::Fill(canvas, "Shared");
    UiKit::Fill(canvas, "Messages");
    // Leaves HomePanel as the one active panel of the three when the builders start.
    Panel(scene, "LevelPanel").SetActive(false);
    Panel(scene, "GamePanel").SetActive(false);
    PuzzleScene::Build(scene);
    // Has to come before the guided texts and the free coins: both look for a dialog card the
    // shell makes and quietly skip their content if it is absent.
    ShellScene::Build(scene);
    GuideTextScene::Build(scene);
    EconomyScene::Build(scene);
    OnlineScene::Build(scene);
    FreeCoinScene::Build(scene);
    SharingScene::Build(scene);
    ChallengeCardScene::Build(scene);
    CommerceScene::Build(scene);
    MonetisationScene::Build(scene);
    TimedScene::Build(scene);
}

engine::GameObject& GameScene::Canvas(engine::Scene& scene) { return Must(scene, "Game/Canvas"); }
engine::GameObject& GameScene::Managers(engine::Scene& scene) { return Must(scene, "Game/Managers"); }
// "GamePanel" becomes "Game/Canvas/GamePanel"; an unknown name throws.
engine::GameObject& GameScene::Panel(engine::Scene& scene, const char* name) {
    return Must(scene, std::string("Game/Canvas/") + name);
}
engine::GameObject& GameScene::Messages(engine::Scene& scene) { return Must(scene, "Game/Canvas/Messages"); }
engine::GameObject& GameScene::Shared(engine::Scene& scene) { return Must(scene, "Game/Canvas/Shared"); }
