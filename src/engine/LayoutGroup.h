#pragma once
#include "engine/Component.h"
#include "engine/Vec2.h"

namespace engine {

class GameObject;

// Arranges the shown children of its object; rows can run right to left, the order Persian reads.
class LayoutGroup : public Component {
public:
    float spacing = 8;
    float paddingLeft = 0;
    float paddingRight = 0;
    float paddingTop = 0;
    float paddingBottom = 0;
    bool rightToLeft = false;
    // Grow or shrink the object itself to hold its children along the layout's direction.
    bool fitContent = false;

    // Positions the children inside the object; called by the layout pass before children are measured.
    virtual void Arrange(GameObject& object) = 0;
};

// Children side by side, centred as a block.
class HorizontalLayoutGroup : public LayoutGroup {
public:
    void Arrange(GameObject& object) override;
};

// Children stacked top to bottom, centred as a block (or from the top when fitting content).
class VerticalLayoutGroup : public LayoutGroup {
public:
    bool alignTop = false;
    void Arrange(GameObject& object) override;
};

// Children in cells of a fixed size, a fixed number of columns, filled row by row.
class GridLayoutGroup : public LayoutGroup {
public:
    Vec2 cellSize{100, 100};
    Vec2 cellSpacing{8, 8};
    int columns = 4;
    bool alignTop = true;
    void Arrange(GameObject& object) override;
};

} // namespace engine
