/*
 * Finds a state by exact name, going through the list in order.
 */
#include "engine/AnimatorController.h"

namespace engine {

bool AnimatorController::HasState(const std::string& state) const {
    for (const auto& s : states) {
        if (s.name == state) return true;
    }
    return false;
}

} // namespace engine
