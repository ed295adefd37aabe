#include "engine/ScrollRect.h"

#include <algorithm>

#include "engine/GameObject.h"

namespace engine {

void ScrollRect::ScrollBy(float delta) {
    if (!content) return;
    Vec3 p = content->LocalPosition();
    float viewport = vertical ? Object().Size().y : Object().Size().x;
    float extent = vertical ? content->Size().y : content->Size().x;
    float range = std::max(0.0f, extent - viewport);
    if (vertical) {
        // The content starts at its top (0) and moves up (towards -range) as the player scrolls down.
        float offset = std::clamp(p.y + delta, -range, 0.0f);
        content->SetLocalPosition({p.x, offset, p.z});
    } else {
        float offset = std::clamp(p.x + delta, -range, 0.0f);
        content->SetLocalPosition({offset, p.y, p.z});
    }
}

} // namespace engine
