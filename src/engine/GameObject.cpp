/*
 * Keeps a tree of named objects in which each parent owns its children and each object its
 * components. Activity, size and path are worked out through the parents on each call, not cached.
 * Changes to the tree, its rectangles or activity mark the affected branch for layout, and the
 * scene is told of activation, new components and removal. Destroying flags a whole subtree first
 * and leaves the removal to the scene.
 */
#include "engine/GameObject.h"

#include <algorithm>

#include "engine/LayoutGroup.h"
#include "engine/Scene.h"

namespace engine {

GameObject::GameObject(std::string name, Scene* scene, GameObject* parent)
    : name_(std::move(name)), scene_(scene), parent_(parent) {}

GameObject::~GameObject() = default;

bool GameObject::ActiveInHierarchy() const {
    for (const GameObject* o = this; o; o = o->parent_) {
        if (!o->active_) return false;
    }
    return true;
}

RectTransform& GameObject::Rect() {
    // The caller may write through the returned reference unseen, so the mark is made up front. A
    // write through a reference kept from earlier marks nothing.
    MarkLayoutChanged();
    return rect_;
}

void GameObject::SetActive(bool value) {
    if (active_ == value) return;
    MarkLayoutChanged();
    bool was = ActiveInHierarchy();
    active_ = value;
    bool now = ActiveInHierarchy();
    // The scene hears only of a change in the effective state: switching off a child whose parent
    // is already inactive flips its own flag and stops here.
    if (was == now) return;
    if (now) {
        scene_->OnHierarchyActivated(*this);
    } else {
        scene_->OnHierarchyDeactivated(*this);
    }
}

Vec3 GameObject::LocalPosition() const {
    if (!parent_) return {rect_.anchoredPosition.x, rect_.anchoredPosition.y, rect_.z};
    return rect_.LocalPositionIn(parent_->Size(), parent_->rect_.pivot);
}

void GameObject::SetLocalPosition(Vec3 position) {
    // A slider at rest sets the place it already has every frame: only a real move needs a layout.
    Vec2 before = rect_.anchoredPosition;
    float beforeZ = rect_.z;
    if (!parent_) {
        rect_.anchoredPosition = {position.x, position.y};
        rect_.z = position.z;
    } else {
        rect_.SetLocalPositionIn(position, parent_->Size(), parent_->rect_.pivot);
    }
    if (rect_.anchoredPosition.x != before.x || rect_.anchoredPosition.y != before.y || rect_.z != beforeZ)
        MarkLayoutChanged();
}

Vec2 GameObject::Size() const {
    // The root's sizeDelta is its actual size, and this ends the recursion that sizes every
    // descendant.
    if (!parent_) return rect_.sizeDelta;
    return rect_.SizeIn(parent_->Size());
}

GameObject& GameObject::AddChild(std::string name) {
    children_.push_back(std::make_unique<GameObject>(std::move(name), scene_, this));
    children_.back()->MarkLayoutChanged();
    return *children_.back();
}

int GameObject::SiblingIndex() const {
    if (!parent_) return 0;
    const auto& siblings = parent_->children_;
    for (std::size_t i = 0; i < siblings.size(); ++i) {
        if (siblings[i].get() == this) return static_cast<int>(i);
    }
    return -1;
}

void GameObject::SetSiblingIndex(int index) {
    if (!parent_) return;
    auto& siblings = parent_->children_;
    int current = SiblingIndex();
    MarkLayoutChanged();
    auto self = std::move(siblings[static_cast<std::size_t>(current)]);
    siblings.erase(siblings.begin() + current);
    // The index counts places after the object has been taken out: moving A to 2 in A, B, C leaves
    // B, C and puts A last, and 9 is clamped to 2 as well.
    index = std::clamp(index, 0, static_cast<int>(siblings.size()));
    siblings.insert(siblings.begin() + index, std::move(self));
}

GameObject* GameObject::FindChild(std::string_view name) const {
    for (const auto& child : children_) {
        // With duplicate names the first living child wins, so a destroyed one does not hide its
        // replacement.
        if (child->name_ == name && !child->destroyed_) return child.get();
    }
    return nullptr;
}

GameObject* GameObject::Find(std::string_view path) const {
    const GameObject* current = this;
    while (!path.empty() && current) {
        auto slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        // Empty parts are skipped, so "/a//b" finds the same object as "a/b", and an empty path
        // gives this object itself.
        if (!part.empty()) current = current->FindChild(part);
        if (slash == std::string_view::npos) break;
        path.remove_prefix(slash + 1);
    }
    return const_cast<GameObject*>(current);
}

std::string GameObject::Path() const {
    // The root adds nothing, so B under A under the root is "A/B".
    if (!parent_) return "";
    std::string up = parent_->Path();
    return up.empty() ? name_ : up + "/" + name_;
}

Component& GameObject::Attach(std::unique_ptr<Component> component) {
    MarkLayoutChanged();
    component->object_ = this;
    components_.push_back(std::move(component));
    Component& added = *components_.back();
    // The owner is set and the component stored before the scene is told, so it can already be
    // reached through its object.
    scene_->OnComponentAdded(added);
    return added;
}

void GameObject::MarkLayoutChanged() {
    // Changes made while the layout runs do not mark it dirty again.
    if (scene_->InLayout()) return;
    // A group places its children, and the object of a group that fits its content is sized from them by its
    // parent, so a change under either is laid out again from that object.
    GameObject* from = this;
    while (from->parent_ && (from->parent_->HasLayoutGroup() || from->FitsContent())) from = from->parent_;
    // The climb has stopped at the highest object affected: for a child of a group that fits its
    // content, that is the parent of the group's object, or higher if that parent is itself in a
    // group.
    from->layoutSelf_ = true;
    // Ancestors carry a separate flag, which records that something beneath them needs layout
    // without marking them as changed themselves.
    for (GameObject* p = from->parent_; p; p = p->parent_) p->layoutBelow_ = true;
    scene_->MarkLayoutDirty();
}

bool GameObject::HasLayoutGroup() const { return GetComponent<LayoutGroup>() != nullptr; }

bool GameObject::FitsContent() const {
    auto* group = GetComponent<LayoutGroup>();
    return group && group->fitContent;
}

void GameObject::Destroy() {
    if (destroyed_) return;
    // Flagging the subtree before the request makes name searches skip it at once. A later Destroy
    // on a descendant returns early, as its flag is already set.
    MarkDestroyed();
    scene_->RequestDestroy(*this);
}

void GameObject::MarkDestroyed() {
    destroyed_ = true;
    for (auto& child : children_) child->MarkDestroyed();
}

} // namespace engine
