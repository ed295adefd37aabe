#pragma once
#include <cstddef>

namespace engine {

class GameObject;

// The layout pass: runs the layout groups and works out every shown object's rectangle on the canvas, for
// drawing and for hit-testing clicks.
class Layout {
public:
    // Every object, afresh. Returns how many objects it placed.
    static std::size_t Apply(GameObject& root);
    // Only the parts of the tree marked changed since the last pass (GameObject::MarkLayoutChanged).
    static std::size_t ApplyChanged(GameObject& root);

private:
    static void Visit(GameObject& object, const GameObject* parent, std::size_t& placed);
    static void VisitChanged(GameObject& object, std::size_t& placed);
};

} // namespace engine
