#pragma once

namespace engine {

class GameObject;

// The layout pass: runs the layout groups and works out every shown object's rectangle on the canvas, for
// drawing and for hit-testing clicks.
class Layout {
public:
    static void Apply(GameObject& root);

private:
    static void Visit(GameObject& object, const GameObject* parent);
};

} // namespace engine
