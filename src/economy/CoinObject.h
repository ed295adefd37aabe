#pragma once
#include "engine/Component.h"

namespace engine {
class GameObject;
class Text;
} // namespace engine

// One flying coin: shows its amount where it was made, waits a moment, glides to the counter at a fixed speed
// and, on arrival, plays the coin sound and removes itself.
class CoinObject : public engine::Component {
public:
    static constexpr double WaitBeforeMoving = 0.6;
    static constexpr float Speed = 300;

    engine::Text* txt = nullptr;

    CoinObject();
    void Start() override;
    void Update() override;

    void SetValue(int coinAmount, engine::GameObject* targetPos);
    bool CanMove() const { return _canMove; }

private:
    void CanMoveTrue() { _canMove = true; }

    engine::GameObject* _targetPos = nullptr;
    bool _canMove = false;
    bool arrived_ = false;
};
