#pragma once
#include "engine/Text.h"

namespace engine {

// A text element laid out right to left with Persian shaping, the game's usual way to show words.
class RtlText : public Text {
public:
    RtlText() { rightToLeft = true; }
};

} // namespace engine
