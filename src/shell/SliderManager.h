#pragma once
#include "engine/Component.h"
#include "engine/Vec2.h"
#include "puzzle/LevelType.h"

namespace engine {
class GameObject;
} // namespace engine

// The level panel's row of level-type cards: the arrows bring a card into view, the row glides there, and
// the card in view decides the level type and mode the player starts.
class SliderManager : public engine::Component {
public:
    engine::GameObject* SliderParrent = nullptr;
    engine::GameObject* RightButton = nullptr;
    engine::GameObject* LeftButton = nullptr;
    engine::GameObject* MaxLevel = nullptr;
    int SpaceValue = -300;
    float SliderSpeed = 6;
    int CurrentSliderNumber = 0;
    int ItemsCount = 0;
    engine::Vec3 TargetPos{};

    static SliderManager& Instance();
    void Awake() override;
    void Update() override;

    void RightBtn();
    void LeftBtn();
    void ChangeLevelType();
    void ChangeCurrentSliderNumber(LevelType levelType);
    void CheckAndSetActiveBtns();

private:
    void SetTarget();
};
