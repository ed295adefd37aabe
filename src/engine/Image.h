#pragma once
#include <string>

#include "engine/Component.h"
#include "engine/Vec2.h"

namespace engine {

enum class ImageShape { Rectangle, Rounded, Circle };
enum class FillMethod { None, Horizontal, Vertical, Radial };

// A picture or a drawn shape with a colour and a fill amount (bars, the wheel, the answer cells).
class Image : public Component {
public:
    // A picture resource path ("Emojis/1f600", "Icons/coin"); empty draws the shape in the colour.
    std::string sprite;
    Color color{1, 1, 1, 1};
    ImageShape shape = ImageShape::Rectangle;
    float cornerRadius = 16;
    FillMethod fillMethod = FillMethod::None;
    float fillAmount = 1;
    // When right to left, a horizontal fill grows from the right edge.
    bool fillFromRight = false;
    bool preserveAspect = true;
    // Outline drawn inside the rectangle, 0 for none.
    float outline = 0;
    Color outlineColor{0, 0, 0, 0.15f};

    void SetSprite(const std::string& value) { sprite = value; }
    void SetFill(float value) { fillAmount = value < 0 ? 0 : (value > 1 ? 1 : value); }
};

} // namespace engine
