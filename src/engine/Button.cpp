/*
 * Runs the bound callback on a press; with none bound, nothing happens.
 */
#include "engine/Button.h"

#include "engine/GameObject.h"

namespace engine {

bool Button::CanPress() const { return interactable && IsActiveAndEnabled() && !Object().IsDestroyed(); }

void Button::Press() {
    if (onClick) onClick();
}

} // namespace engine
