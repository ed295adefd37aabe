#pragma once
#include <functional>
#include <string>

#include "engine/Component.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
} // namespace engine

// One coin pack on the store's shelf: shows its coins and price, starts its purchase when pressed, and shows
// the purchase dialog with the coins flying once it has been paid for.
class StoreItem : public engine::Component {
public:
    engine::Text* coinCountText = nullptr;
    engine::Text* priceText = nullptr;
    engine::Button* purchaseButton = nullptr;
    engine::Image* itemImage = nullptr;
    std::string itemSprite;
    int coinCount = 0;
    int price = 0;

    void Init(std::function<void()> purchase, engine::GameObject* coinMessagePosition);
    void Purchase();
    void Reward();
    int Price() const { return price; }

    // 12500 -> "12,500", grouped in thousands, no decimals.
    static std::string GroupThousands(int value);

private:
    std::function<void()> _purchaseAction;
    engine::GameObject* _coinMessagePosition = nullptr;
};
