#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/Component.h"

namespace engine {
class GameObject;
class Text;
} // namespace engine

// The sandbox store's confirmation sheet: before a pack is "paid" it says plainly that this is a test
// purchase and no money is taken, and lets the player confirm or cancel. It lies above everything, as a
// store's own payment sheet would.
class BillingSandboxSheet : public engine::Component {
public:
    engine::GameObject* Panel = nullptr;
    engine::Text* PackTxt = nullptr;

    void Awake() override;
    void OnDestroy() override;

    void Show(const std::string& productId, std::function<void(bool)> answer);
    void Confirm();
    void Cancel();

    // The product waiting for the player's answer; empty when the sheet is down.
    const std::string& Confirming() const { return productId_; }

private:
    void Answer(bool confirmed);

    std::string productId_;
    std::function<void(bool)> answer_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
