/*
 * Ties a component to the scene its object belongs to. Delayed calls and routines are handed to
 * that scene, while named operations stay in the component's own map and are looked up when
 * called. Most of this reaches the scene through object_, so the component must be attached first.
 */
#include "engine/Component.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"

namespace engine {

Scene& Component::GetScene() const { return object_->GetScene(); }
Engine& Component::GetEngine() const { return object_->GetScene().GetEngine(); }

void Component::SetEnabled(bool value) {
    if (enabled_ == value) return;
    // Set before the hooks run, so OnEnable and OnDisable already see the new state.
    enabled_ = value;
    // Without an object, before creation or under an inactive parent, only the flag changes.
    if (!object_ || !awoken_ || !object_->ActiveInHierarchy()) return;
    Scene& scene = GetScene();
    if (value) {
        scene.Guard("OnEnable", [this] { OnEnable(); });
        if (!started_) scene.OnHierarchyActivated(*object_);
    } else {
        scene.Guard("OnDisable", [this] { OnDisable(); });
        scene.StopRoutines(*this);
    }
}

bool Component::IsActiveAndEnabled() const { return enabled_ && object_ && object_->ActiveInHierarchy(); }

void Component::Invoke(const std::string& name, double seconds) { GetScene().ScheduleInvoke(*this, name, seconds); }

void Component::CallInvokable(const std::string& name) {
    auto it = invokables_.find(name);
    // An unknown name is logged and the call dropped.
    if (it == invokables_.end()) {
        GetEngine().GetLog().Line("Invoke: no operation named \"" + name + "\" on " + object_->Path());
        return;
    }
    it->second();
}

void Component::StartRoutine(Routine routine) { GetScene().StartRoutine(*this, std::move(routine)); }

void Component::StopAllRoutines() { GetScene().StopRoutines(*this); }

void Component::RegisterInvokable(const std::string& name, std::function<void()> operation) {
    invokables_[name] = std::move(operation);
}

} // namespace engine
