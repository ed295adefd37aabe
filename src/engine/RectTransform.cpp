/*
 * Converts between anchor-based placement and plain sizes and positions measured from the parent's
 * pivot. SizeIn and LocalPositionIn read the same anchors, and SetLocalPositionIn inverts the
 * latter by moving only anchoredPosition and z.
 */
#include "engine/RectTransform.h"

namespace engine {

Vec2 RectTransform::SizeIn(Vec2 parentSize) const {
    return {parentSize.x * (anchorMax.x - anchorMin.x) + sizeDelta.x,
            parentSize.y * (anchorMax.y - anchorMin.y) + sizeDelta.y};
}

Vec3 RectTransform::LocalPositionIn(Vec2 parentSize, Vec2 parentPivot) const {
    // Anchor reference point: the point of the anchor box under our pivot, measured from the parent's pivot.
    float refX = parentSize.x * (anchorMin.x + (anchorMax.x - anchorMin.x) * pivot.x - parentPivot.x);
    float refY = parentSize.y * (anchorMin.y + (anchorMax.y - anchorMin.y) * pivot.y - parentPivot.y);
    return {refX + anchoredPosition.x, refY + anchoredPosition.y, z};
}

void RectTransform::SetLocalPositionIn(Vec3 local, Vec2 parentSize, Vec2 parentPivot) {
    Vec3 current = LocalPositionIn(parentSize, parentPivot);
    anchoredPosition.x += local.x - current.x;
    anchoredPosition.y += local.y - current.y;
    z = local.z;
}

void RectTransform::Stretch(float left, float top, float right, float bottom) {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    pivot = {0.5f, 0.5f};
    // The anchors already span the whole parent, so the insets are taken off: left 10 and right 30
    // in a 100-wide parent give width 60 and a centre shift of -10, which puts the edges at 10 and
    // 70.
    sizeDelta = {-(left + right), -(top + bottom)};
    anchoredPosition = {(left - right) / 2, (top - bottom) / 2};
}

void RectTransform::Anchor(Vec2 anchor, Vec2 position, Vec2 size) {
    anchorMin = anchorMax = anchor;
    anchoredPosition = position;
    sizeDelta = size;
}

} // namespace engine
