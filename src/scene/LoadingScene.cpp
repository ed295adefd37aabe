/*
 * Lays out the opening screen and hands its moving parts to a LoadingGameScene component. Build
 * creates the background, title, logo, bar and percentage first, because the loader needs pointers
 * to the finished bar image and text.
 */
#include "scene/LoadingScene.h"

#include "engine/Engine.h"
#include "shell/LoadingGameScene.h"
#include "scene/UiKit.h"

void LoadingScene::Register(engine::Engine& engine) { engine.RegisterScene(Name, &LoadingScene::Build); }

void LoadingScene::Build(engine::Scene& scene) {
    engine::GameObject& root = UiKit::Fill(scene.Root(), "Loading");
    root.AddComponent<engine::Image>().color = UiKit::Colors().primary;
    engine::GameObject& title = UiKit::Node(root, "Title", {0.5f, 0.4f}, {0, 0}, {480, 120});
    auto& name = UiKit::Label(title, "Txt", "پندوری", 72, UiKit::Colors().textOnPrimary);
    name.bold = true;
    UiKit::Picture(root, "Logo", "Icons/puzzle", {0, -200}, {140, 140});

    engine::GameObject& bar = UiKit::Card(root, "Bar", {0, 220}, {360, 28}, UiKit::Colors().primaryDark, 14);
    // The fill is a child of the bar, so it moves with it; only this inner image changes with
    // progress.
    engine::GameObject& fill = UiKit::Fill(bar, "LoadingBarValue", 4);
    auto& image = fill.AddComponent<engine::Image>();
    image.shape = engine::ImageShape::Rounded;
    image.cornerRadius = 10;
    image.color = UiKit::Colors().accent;
    image.fillMethod = engine::FillMethod::Horizontal;
    // The bar grows from right to left, in the reading direction of the Persian text.
    image.fillFromRight = true;
    // Starts empty, to agree with the zero percent written below.
    image.fillAmount = 0;

    engine::GameObject& percent = UiKit::Node(root, "txt", {0.5f, 0.5f}, {0, 270}, {200, 50});
    auto& text = percent.AddComponent<engine::RtlText>();
    // Shown as it is until the load begins and the bar starts to follow it.
    text.text = "۰٪";
    text.fontSize = UiKit::BodySize;
    text.color = UiKit::Colors().textOnPrimary;

    auto& loader = UiKit::Node(root, "LoadingGameScene").AddComponent<LoadingGameScene>();
    // The loader borrows these two components, which must stay in the scene as long as it uses
    // them.
    loader.LoadingBarValue = &image;
    loader.txt = &text;
}
