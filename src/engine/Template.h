#pragma once
#include <functional>

namespace engine {

class GameObject;

// A scene template: a factory that builds a fresh copy of an authored subtree under a parent, the way the
// game "copies" cells, slots, list entries and flying coins.
class Template {
public:
    using Factory = std::function<GameObject&(GameObject& parent)>;

    Template() = default;
    explicit Template(Factory factory) : factory_(std::move(factory)) {}
    explicit operator bool() const { return static_cast<bool>(factory_); }

    // Builds the copy as the last child of parent; its creation steps run once the whole copy exists.
    GameObject& Instantiate(GameObject& parent) const;

private:
    Factory factory_;
};

} // namespace engine
