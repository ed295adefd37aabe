#pragma once
#include <functional>
#include <map>
#include <string>

#include "engine/Routine.h"

namespace engine {

class Engine;
class GameObject;
class Scene;

// The unit of behaviour the engine creates and calls: creation, start, per-frame and removal steps, delayed
// calls by operation name and routines, all tied to the object it sits on.
class Component {
public:
    virtual ~Component() = default;
    Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    GameObject& Object() const { return *object_; }
    Scene& GetScene() const;
    Engine& GetEngine() const;

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool value);
    // Enabled and on an object that is active in the hierarchy.
    bool IsActiveAndEnabled() const;

    // Schedules the operation registered under name to run seconds from now (game time). A later call never
    // cancels an earlier one; calls still pending when this component is removed are dropped.
    void Invoke(const std::string& name, double seconds);
    bool HasInvokable(const std::string& name) const { return invokables_.count(name) != 0; }
    void CallInvokable(const std::string& name);

    // Runs the routine to its first wait now, then on the engine's schedule.
    void StartRoutine(Routine routine);
    void StopAllRoutines();

    // Lifecycle steps, called by the engine.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

    // Engine bookkeeping.
    bool Awoken() const { return awoken_; }
    bool Started() const { return started_; }

protected:
    // Lets the engine call an operation by name (the names are part of the game's interface).
    void RegisterInvokable(const std::string& name, std::function<void()> operation);

private:
    friend class GameObject;
    friend class Scene;
    GameObject* object_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enabledCalled_ = false;
    std::map<std::string, std::function<void()>> invokables_;
};

} // namespace engine
