#pragma once
#include "engine/Component.h"
#include "engine/Routine.h"

namespace engine {
class GameObject;
class Image;
class Text;
} // namespace engine

// The season chest on the win dialog: a bar of how far the player is through the season of 25 levels, and
// the closed chest that the 25th level brings, worth 20 coins when tapped.
class ChestManager : public engine::Component {
public:
    static constexpr int ChestCoins = 20;
    static constexpr double ChestPanelSeconds = 3;

    engine::Image* BarValue = nullptr;
    engine::Text* Txt = nullptr;
    engine::GameObject* BarObject = nullptr;
    engine::GameObject* ChestPanel = nullptr;
    engine::GameObject* OpenChestObject = nullptr;
    engine::GameObject* CloseChestObject = nullptr;

    ChestManager();
    static ChestManager& Instance();
    void Awake() override;

    void SetValue(int value, int length);
    void GiveChest();
    void OpenChest();
    void Close();

    float Value() const { return Value_; }

private:
    engine::Routine ShowBar(int value, int length);
    void CloseChestPanel();

    float Value_ = 0;
};
