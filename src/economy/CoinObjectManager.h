#pragma once
#include <cstddef>

#include "engine/Component.h"
#include "engine/Template.h"
#include "engine/Vec2.h"

namespace engine {
class GameObject;
}

// Spawns the flying coins that carry every grant from where it was earned to the coin counter; the coins are
// made under this component's own element so they share the target's frame.
class CoinObjectManager : public engine::Component {
public:
    // Where the coins fly to; it must sit in a frame placed like this element's, at local z 0.
    engine::GameObject* targetPos = nullptr;
    // Builds one flying coin: a CoinObject and its label.
    engine::Template coinObject;

    static CoinObjectManager& Instance();
    void Awake() override;

    engine::GameObject* TargetPos() const { return targetPos; }
    void AddCoinObject(int coinAmount, engine::Vec3 addPos);

    // Coins still on their way, and coins that have reached the counter since start.
    std::size_t CoinsInTheAir() const;
    std::size_t CoinsArrived() const { return arrived_; }
    void CountArrival() { ++arrived_; }

private:
    std::size_t arrived_ = 0;
};
