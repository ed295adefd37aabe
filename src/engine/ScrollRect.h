#pragma once
#include "engine/Component.h"

namespace engine {

class GameObject;

// A clipped viewport over a taller content object that the player scrolls (season and level lists).
class ScrollRect : public Component {
public:
    GameObject* content = nullptr;
    bool vertical = true;
    bool horizontal = false;

    // Moves the content by delta canvas units, kept within its bounds.
    void ScrollBy(float delta);
};

} // namespace engine
