/*
 * Lays out an object's shown children in a row, a column or a grid. Each Arrange adds up the space
 * the children need, resizes the object if it fits its content, then walks the children and hands
 * each centre to PlaceCentre. Centres are measured from the parent's top-left corner, and
 * PlaceCentre turns them into pivot-based local positions.
 */
#include "engine/LayoutGroup.h"

#include <algorithm>
#include <vector>

#include "engine/GameObject.h"

namespace engine {
namespace {

std::vector<GameObject*> ShownChildren(GameObject& object) {
    std::vector<GameObject*> out;
    for (const auto& c : object.Children()) {
        if (c->ActiveSelf() && !c->IsDestroyed()) out.push_back(c.get());
    }
    return out;
}

// Places a child's centre at (x, y) measured from the parent's top-left corner.
void PlaceCentre(GameObject& parent, GameObject& child, float x, float y) {
    Vec2 size = parent.Size();
    Vec2 pivot = parent.Rect().pivot;
    auto& r = child.Rect();
    // With both anchors on one point the child does not stretch with its parent, so sizeDelta
    // alone is its size.
    r.anchorMin = r.anchorMax = {0.5f, 0.5f};
    Vec2 childSize = r.sizeDelta;
    // Moves from the centre to the pivot: a child 100 wide at scale 1 with pivot 0, centred at 80,
    // has its pivot at 30.
    float px = x + (r.pivot.x - 0.5f) * childSize.x * r.scale.x;
    float py = y + (r.pivot.y - 0.5f) * childSize.y * r.scale.y;
    child.SetLocalPosition({px - pivot.x * size.x, py - pivot.y * size.y, r.z});
}

Vec2 Scaled(const GameObject& child) {
    const auto& r = child.Rect();
    return {r.sizeDelta.x * r.scale.x, r.sizeDelta.y * r.scale.y};
}

} // namespace

void HorizontalLayoutGroup::Arrange(GameObject& object) {
    auto kids = ShownChildren(object);
    float total = 0;
    for (auto* k : kids) total += Scaled(*k).x;
    if (!kids.empty()) total += spacing * static_cast<float>(kids.size() - 1);
    // Written before Size() is read, so the centring below works with the fitted width.
    if (fitContent) object.Rect().sizeDelta.x = total + paddingLeft + paddingRight;
    Vec2 size = object.Size();
    float inner = size.x - paddingLeft - paddingRight;
    // Three children of 100 with spacing 8 total 316; an inner width of 400 leaves 42 before them.
    // A block wider than the inner width gives a negative offset and overflows both sides equally.
    float cursor = paddingLeft + (inner - total) / 2;
    float midY = paddingTop + (size.y - paddingTop - paddingBottom) / 2;
    for (std::size_t i = 0; i < kids.size(); ++i) {
        GameObject* k = rightToLeft ? kids[kids.size() - 1 - i] : kids[i];
        float w = Scaled(*k).x;
        PlaceCentre(object, *k, cursor + w / 2, midY);
        cursor += w + spacing;
    }
}

void VerticalLayoutGroup::Arrange(GameObject& object) {
    auto kids = ShownChildren(object);
    float total = 0;
    for (auto* k : kids) total += Scaled(*k).y;
    if (!kids.empty()) total += spacing * static_cast<float>(kids.size() - 1);
    if (fitContent) object.Rect().sizeDelta.y = total + paddingTop + paddingBottom;
    Vec2 size = object.Size();
    float inner = size.y - paddingTop - paddingBottom;
    float cursor = paddingTop + (alignTop || fitContent ? 0 : (inner - total) / 2);
    float midX = paddingLeft + (size.x - paddingLeft - paddingRight) / 2;
    for (auto* k : kids) {
        float h = Scaled(*k).y;
        PlaceCentre(object, *k, midX, cursor + h / 2);
        cursor += h + spacing;
    }
}

void GridLayoutGroup::Arrange(GameObject& object) {
    auto kids = ShownChildren(object);
    // Zero or fewer columns count as one, which also keeps the divisions below valid.
    int cols = std::max(1, columns);
    // Rounds up: 9 children in 4 columns give (9 + 3) / 4 = 3 rows.
    int rows = static_cast<int>((kids.size() + static_cast<std::size_t>(cols) - 1) / static_cast<std::size_t>(cols));
    float gridW = static_cast<float>(cols) * cellSize.x + static_cast<float>(cols - 1) * cellSpacing.x;
    float gridH = rows > 0 ? static_cast<float>(rows) * cellSize.y + static_cast<float>(rows - 1) * cellSpacing.y : 0;
    if (fitContent) object.Rect().sizeDelta.y = gridH + paddingTop + paddingBottom;
    Vec2 size = object.Size();
    float left = paddingLeft + (size.x - paddingLeft - paddingRight - gridW) / 2;
    float top = paddingTop + (alignTop || fitContent ? 0 : (size.y - paddingTop - paddingBottom - gridH) / 2);
    for (std::size_t i = 0; i < kids.size(); ++i) {
        int row = static_cast<int>(i) / cols;
        int col = static_cast<int>(i) % cols;
        // Mirrors the column, so in 4 columns the first child lands in column 3 and a short last
        // row fills from the right.
        if (rightToLeft) col = cols - 1 - col;
        // Set before PlaceCentre, which reads the size to find the pivot.
        kids[i]->Rect().sizeDelta = cellSize;
        PlaceCentre(object, *kids[i], left + static_cast<float>(col) * (cellSize.x + cellSpacing.x) + cellSize.x / 2,
                    top + static_cast<float>(row) * (cellSize.y + cellSpacing.y) + cellSize.y / 2);
    }
}

} // namespace engine
