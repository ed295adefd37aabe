#pragma once
#include <functional>
#include <string>

#include "engine/Component.h"

namespace engine {

// Something the player can press; it carries the label of the operation the scene binds it to
// ("LevelManager.StartBtn") so the driver can find it by that name.
class Button : public Component {
public:
    bool interactable = true;
    std::string label;
    std::function<void()> onClick;

    void Bind(std::string operationLabel, std::function<void()> action) {
        label = std::move(operationLabel);
        onClick = std::move(action);
    }
    // Shown (active in the hierarchy, not being removed) and interactable.
    bool CanPress() const;
    // Runs the bound operation; the engine calls it for a click or a driver press that reached this button.
    void Press();
};

} // namespace engine
