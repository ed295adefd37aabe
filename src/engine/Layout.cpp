/*
 * Turns local positions and sizes into canvas rectangles, from parent to child, because each
 * child's result is built on its parent's world scale and pivot. A full pass starts at the root. A
 * partial pass follows the layoutBelow_ marks down and places afresh only the subtrees marked
 * layoutSelf_.
 */
#include "engine/Layout.h"

#include "engine/GameObject.h"
#include "engine/LayoutGroup.h"

namespace engine {

std::size_t Layout::Apply(GameObject& root) {
    std::size_t placed = 0;
    root.worldScale_ = {1, 1};
    root.worldRect_ = {0, 0, root.Rect().sizeDelta.x, root.Rect().sizeDelta.y};
    root.worldPivot_ = {root.Rect().pivot.x * root.worldRect_.w, root.Rect().pivot.y * root.worldRect_.h, 0};
    Visit(root, nullptr, placed);
    return placed;
}

std::size_t Layout::ApplyChanged(GameObject& root) {
    if (root.layoutSelf_) return Apply(root);
    std::size_t placed = 0;
    VisitChanged(root, placed);
    return placed;
}

void Layout::VisitChanged(GameObject& object, std::size_t& placed) {
    if (!object.layoutBelow_) return;
    object.layoutBelow_ = false;
    for (const auto& child : object.Children()) {
        if (child->IsDestroyed()) continue;
        if (child->layoutSelf_) {
            Visit(*child, &object, placed);
        } else {
            VisitChanged(*child, placed);
        }
    }
}

void Layout::Visit(GameObject& object, const GameObject* parent, std::size_t& placed) {
    ++placed;
    object.layoutSelf_ = false;
    object.layoutBelow_ = false;
    if (parent) {
        Vec3 local = object.LocalPosition();
        Vec2 ps = parent->worldScale_;
        Vec3 pivot{parent->worldPivot_.x + local.x * ps.x, parent->worldPivot_.y + local.y * ps.y, local.z};
        auto& r = object.Rect();
        Vec2 scale{ps.x * r.scale.x, ps.y * r.scale.y};
        Vec2 size = object.Size();
        object.worldScale_ = scale;
        object.worldPivot_ = pivot;
        // With the pivot at x 100, pivot fraction 0.5, width 40 and scale 2, the left edge is 100
        // - 40 = 60 and the width 80.
        object.worldRect_ = {pivot.x - r.pivot.x * size.x * scale.x, pivot.y - r.pivot.y * size.y * scale.y,
                             size.x * scale.x, size.y * scale.y};
    }
    // A hidden object gets its own rectangle, but nothing below it is placed.
    if (!object.ActiveSelf()) return;
    // Groups nest (the board's lines hold rows of cells): size the children first, then place them.
    for (const auto& child : object.Children()) {
        if (!child->ActiveSelf() || child->IsDestroyed()) continue;
        // A fitting child resizes itself here, before this object's group reads its size to place
        // it.
        if (auto* g = child->GetComponent<LayoutGroup>(); g && g->fitContent) g->Arrange(*child);
    }
    // Must precede the visits below, which read the local positions it writes.
    if (auto* group = object.GetComponent<LayoutGroup>()) group->Arrange(object);
    for (const auto& child : object.Children()) {
        if (child->IsDestroyed()) continue;
        Visit(*child, &object, placed);
    }
}

} // namespace engine
