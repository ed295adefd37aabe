#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/Component.h"
#include "engine/RectTransform.h"

namespace engine {

class Scene;

// A node of the scene tree: a name unique among its siblings, an active flag, a rectangle and components.
// The scene owns every object; removal is deferred to the end of the frame.
class GameObject {
public:
    GameObject(std::string name, Scene* scene, GameObject* parent);
    ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    Scene& GetScene() const { return *scene_; }
    GameObject* Parent() const { return parent_; }

    bool ActiveSelf() const { return active_; }
    bool ActiveInHierarchy() const;
    void SetActive(bool value);

    // A rectangle handed out for writing may change, so the next layout pass runs; reading through a const
    // object costs nothing.
    RectTransform& Rect();
    const RectTransform& Rect() const { return rect_; }
    // Local position (the pivot relative to the parent's pivot), as the game code moves things.
    Vec3 LocalPosition() const;
    void SetLocalPosition(Vec3 position);
    // Size of this object's rectangle as laid out inside its parent.
    Vec2 Size() const;

    // Children, in order. Objects removed this frame stay counted until the end of the frame.
    std::size_t ChildCount() const { return children_.size(); }
    GameObject* Child(std::size_t index) const { return children_.at(index).get(); }
    const std::vector<std::unique_ptr<GameObject>>& Children() const { return children_; }
    GameObject& AddChild(std::string name);
    int SiblingIndex() const;
    void SetSiblingIndex(int index);
    GameObject* FindChild(std::string_view name) const;
    // A path of child names joined by "/" from this object.
    GameObject* Find(std::string_view path) const;
    // The path from the scene's root, the form the driver uses.
    std::string Path() const;

    template <class T, class... Args>
    T& AddComponent(Args&&... args);
    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const;
    const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

    // Where the object was drawn by the last layout pass, in canvas units, and its scale on the canvas.
    const engine::Rect& WorldRect() const { return worldRect_; }
    Vec2 WorldScale() const { return worldScale_; }
    // The world position of the pivot ("world position" of the object).
    Vec3 WorldPosition() const { return worldPivot_; }

    // Something that places or sizes this object changed: the next layout pass lays out again the part of the
    // tree it affects (from the nearest object whose layout group arranges it), and only that part.
    void MarkLayoutChanged();

    // Marks this object and its subtree for removal at the end of the frame.
    void Destroy();
    bool IsDestroyed() const { return destroyed_; }

private:
    friend class Scene;
    friend class Layout;
    Component& Attach(std::unique_ptr<Component> component);
    void MarkDestroyed();

    std::string name_;
    Scene* scene_;
    GameObject* parent_;
    bool active_ = true;
    bool destroyed_ = false;
    RectTransform rect_;
    std::vector<std::unique_ptr<GameObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    bool FitsContent() const;
    bool HasLayoutGroup() const;

    // This subtree is laid out afresh by the next pass; some object below this one is.
    bool layoutSelf_ = true;
    bool layoutBelow_ = false;
    engine::Rect worldRect_;
    Vec2 worldScale_{1, 1};
    Vec3 worldPivot_;
};

template <class T, class... Args>
T& GameObject::AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    return static_cast<T&>(Attach(std::make_unique<T>(std::forward<Args>(args)...)));
}

template <class T>
T* GameObject::GetComponent() const {
    for (const auto& c : components_) {
        if (auto* t = dynamic_cast<T*>(c.get())) return t;
    }
    return nullptr;
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !ActiveInHierarchy()) return nullptr;
    if (auto* t = GetComponent<T>()) return t;
    for (const auto& child : children_) {
        if (auto* t = child->GetComponentInChildren<T>(includeInactive)) return t;
    }
    return nullptr;
}

template <class T>
void GameObject::GetComponentsInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !ActiveInHierarchy()) return;
    for (const auto& c : components_) {
        if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    }
    for (const auto& child : children_) child->GetComponentsInChildren(out, includeInactive);
}

} // namespace engine
