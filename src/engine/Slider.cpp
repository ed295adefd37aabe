/*
 * Clamps a new slider value into its range and notifies the listener only on change.
 */
#include "engine/Slider.h"

#include <algorithm>

namespace engine {

void Slider::SetValue(float v) {
    v = std::clamp(v, minValue, maxValue);
    if (v == value) return;
    value = v;
    if (onValueChanged) onValueChanged(value);
}

} // namespace engine
