#pragma once
#include <functional>

#include "engine/Component.h"

namespace engine {

// A bar with a minimum, a maximum and a value (the timed mode's best score, a loading bar).
class Slider : public Component {
public:
    float minValue = 0;
    float maxValue = 1;
    float value = 0;
    bool interactable = false;
    std::function<void(float)> onValueChanged;

    void SetValue(float v);
    float Normalized() const { return maxValue > minValue ? (value - minValue) / (maxValue - minValue) : 0; }
};

} // namespace engine
