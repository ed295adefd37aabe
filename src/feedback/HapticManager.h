#pragma once
#include <string>

#include "engine/Component.h"
#include "platform/HapticService.h"

// Gives the five kinds of vibration feedback through the platform, only while the player has vibration on.
class HapticManager : public engine::Component {
public:
    // Off until the settings apply the stored switch at start.
    bool HapticStatus = false;

    static HapticManager& Instance();
    void Awake() override;

    void Click();
    void Coin();
    void Chest();
    void Wrong();
    void LevelWin();

    // The game's name of the kind a platform feedback stands for: "Click", "Coin", "Chest", "Wrong",
    // "LevelWin".
    static std::string KindName(platform::HapticService::Kind kind);

private:
    void Give(platform::HapticService::Kind kind);
};
