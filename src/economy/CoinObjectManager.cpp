/*
 * Launches flying coins as children of its own object and counts those still on their way.
 */
#include "economy/CoinObjectManager.h"

#include "economy/CoinObject.h"
#include "engine/GameObject.h"
#include "engine/Instance.h"

CoinObjectManager& CoinObjectManager::Instance() { return engine::InstanceOf<CoinObjectManager>(); }

void CoinObjectManager::Awake() { GetScene().RegisterInstance(this); }

void CoinObjectManager::AddCoinObject(int coinAmount, engine::Vec3 addPos) {
    engine::GameObject& self = Object();
    engine::GameObject& coin = coinObject.Instantiate(self);
    coin.SetName("CoinObject");
    coin.Rect().rotationZ = 0;
    // A world position becomes a place inside this element: its offset from the element's own pivot, scaled.
    engine::Vec3 origin = self.WorldPosition();
    engine::Vec2 scale = self.WorldScale();
    // A zero scale counts as 1 to avoid dividing by zero. With the origin at x 100, a scale of 2
    // and a source at x 300, the coin starts at local x 100.
    float sx = scale.x != 0 ? scale.x : 1;
    float sy = scale.y != 0 ? scale.y : 1;
    coin.SetLocalPosition({(addPos.x - origin.x) / sx, (addPos.y - origin.y) / sy, 0});
    if (auto* c = coin.GetComponent<CoinObject>()) c->SetValue(coinAmount, targetPos);
}

std::size_t CoinObjectManager::CoinsInTheAir() const {
    std::size_t n = 0;
    for (const auto& child : Object().Children()) {
        // A landed coin is left out as soon as it is marked destroyed, even while it is still
        // listed as a child.
        if (!child->IsDestroyed() && child->GetComponent<CoinObject>()) ++n;
    }
    return n;
}
