#pragma once
#include "engine/Vec2.h"

namespace engine {

// Where an object sits inside its parent's rectangle, in the anchor/pivot terms the scenes are authored in.
// The parent's rectangle is the frame of reference; x grows to the right and y downwards.
class RectTransform {
public:
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    // Pivot position relative to the anchor reference point.
    Vec2 anchoredPosition{};
    // Size, or the amount added to the anchors' span when they stretch.
    Vec2 sizeDelta{100, 100};
    Vec3 scale{1, 1, 1};
    float rotationZ = 0; // degrees, clockwise on screen
    float z = 0;         // the local position's z, kept for comparisons

    // Size inside a parent of the given size.
    Vec2 SizeIn(Vec2 parentSize) const;
    // The pivot's position relative to the parent's pivot ("local position"), given the parent's size and pivot.
    Vec3 LocalPositionIn(Vec2 parentSize, Vec2 parentPivot) const;
    void SetLocalPositionIn(Vec3 local, Vec2 parentSize, Vec2 parentPivot);

    // Shorthands for authoring scenes.
    void SetSize(float w, float h) { sizeDelta = {w, h}; }
    void Stretch(float left = 0, float top = 0, float right = 0, float bottom = 0);
    void Anchor(Vec2 anchor, Vec2 position, Vec2 size);
};

} // namespace engine
