#pragma once
#include <string>

#include "engine/Component.h"

namespace engine {
class Button;
class GameObject;
class InputField;
class Text;
} // namespace engine

// The gift-code dialog: sends a typed code with the player id and the app version to the web service and
// grants the coins it answers, or shows that the code was refused or that the request failed.
class GiftCodeManager : public engine::Component {
public:
    engine::GameObject* receivePanel = nullptr;
    engine::GameObject* loadingPanel = nullptr;
    engine::GameObject* failedPanel = nullptr;
    engine::GameObject* nullPanel = nullptr;
    engine::GameObject* receiveButtonObjet = nullptr;
    engine::Button* closeBtn = nullptr;
    engine::Text* coinTxt = nullptr;
    engine::GameObject* coinPos = nullptr;
    engine::InputField* inputCode = nullptr;

    static GiftCodeManager& Instance();
    void Awake() override;

    // Every opening starts at the redeem button with an empty field.
    void ResetValues();
    void ReceiveBtn();
    void SetActivePanels(engine::GameObject* activePanel);

    // "Receive", "Loading", "Failed", "Null", or "Button" while only the redeem button shows.
    std::string ActivePanelName() const;

private:
    engine::Routine GetGiftIE(std::string code);
};
