#pragma once
#include <string>

#include "engine/Component.h"
#include "engine/Vec2.h"

namespace engine {

enum class TextAlign { Start, Center, End };

// A text the player reads; the front end shapes and draws it inside the object's rectangle.
class Text : public Component {
public:
    std::string text;
    float fontSize = 28;
    Color color = Color::Rgb(0x222222);
    TextAlign align = TextAlign::Center;
    bool bold = false;
    bool wrap = true;
    // Base direction of the paragraph; Persian texts run right to left.
    bool rightToLeft = false;

    void SetText(const std::string& value) { text = value; }
    const std::string& GetText() const { return text; }
};

} // namespace engine
