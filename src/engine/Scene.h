#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Routine.h"

namespace engine {

class Engine;

// One loaded scene: the object tree, the shared instances its components register, and the schedules of
// start steps, delayed calls, routines and removals that the frame loop works through.
class Scene {
public:
    Scene(std::string name, Engine& engine);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& Name() const { return name_; }
    Engine& GetEngine() const { return engine_; }
    // The unnamed root; its children are the scene's top-level objects and its rectangle is the canvas.
    GameObject& Root() { return *root_; }
    GameObject* Find(std::string_view path) const { return root_->Find(path); }

    // Shared instances ("CoinManager::Instance()"), reset with the scene.
    template <class T>
    void RegisterInstance(T* instance) {
        instances_[typeid(T)] = {static_cast<void*>(instance), static_cast<Component*>(instance)};
    }
    template <class T>
    T* GetInstance() const {
        auto it = instances_.find(typeid(T));
        return it == instances_.end() ? nullptr : static_cast<T*>(it->second.first);
    }
    // The first component of type T anywhere in the tree, inactive objects included.
    template <class T>
    T* FindFirst() const {
        return root_->GetComponentInChildren<T>(true);
    }

    // Building: while a build is open, creation steps wait; closing it runs them for the new subtree.
    void BeginBuild() { ++building_; }
    void EndBuild(GameObject& subtree);
    // Scene load: builds the tree with creation steps held back, then runs every creation step, then every
    // start step.
    void Load(const std::function<void(Scene&)>& builder);
    // The two halves of Load: Build makes the tree with every creation step held back (a scene can be built
    // this way while another is active), Wake runs the creation steps, then the start steps, once it is the
    // active scene.
    void Build(const std::function<void(Scene&)>& builder);
    void Wake();
    bool Building() const { return building_ > 0; }

    // Called by objects and components.
    void OnComponentAdded(Component& component);
    void OnHierarchyActivated(GameObject& object);
    void OnHierarchyDeactivated(GameObject& object);
    void ScheduleInvoke(Component& component, const std::string& name, double seconds);
    void StartRoutine(Component& owner, Routine routine);
    void StopRoutines(Component& owner);
    void RequestDestroy(GameObject& object);

    // Frame phases, in the order the engine calls them.
    void RunPendingStarts();
    void RunUpdates();
    void RunDueInvokes();
    void ResumeTimedRoutines();
    void ResumeEndOfFrameRoutines();
    void RunDeferredRemovals();

    // Runs an action at the failure boundary: an exception is logged in one line and the action abandoned.
    void Guard(const std::string& what, const std::function<void()>& action);
    // The same, for the per-frame steps: what failed is only put into words when something did fail.
    template <class Describe, class Action>
    void GuardDescribed(Describe&& describe, Action&& action);

    // Layout: anything that can move or size an object (its rectangle, its active flag, the tree's shape, a
    // component) marks the scene, and the layout pass runs only when something did, so a still frame lays
    // nothing out.
    void MarkLayoutDirty() {
        if (!inLayout_) layoutDirty_ = true;
    }
    bool LayoutDirty() const { return layoutDirty_; }
    bool InLayout() const { return inLayout_; }
    // Lays the tree out when marked; true when it did.
    bool ApplyLayout();
    uint64_t LayoutPasses() const { return layoutPasses_; }
    // How many objects the last pass placed.
    std::size_t LastLayoutPlaced() const { return lastLayoutPlaced_; }

    std::size_t PendingInvokeCount() const { return invokes_.size(); }
    // The game time at which the earliest delayed call or routine waiting for seconds comes due; none when
    // nothing waits on time. A front end that sleeps between frames wakes for it.
    std::optional<double> NextDueTime() const;
    std::size_t RoutineCount() const;

private:
    struct PendingInvoke {
        Component* component;
        std::string name;
        double due;
        uint64_t sequence;
    };
    struct RoutineEntry {
        Component* owner;
        Routine::Handle handle;
        uint64_t suspendFrame = 0;
        double due = 0;
        bool dead = false;
        bool running = false;
    };

    void AwakeComponent(Component& c);
    void EnableComponent(Component& c);
    void DisableComponent(Component& c);
    void AfterStep(const std::shared_ptr<RoutineEntry>& entry);
    void Step(const std::shared_ptr<RoutineEntry>& entry);
    void CollectComponents(GameObject& object, std::vector<Component*>& out, bool activeOnly) const;
    void Forget(Component& c);
    void PurgeDeadRoutines();

    void LogFailure(const std::string& what, const char* reason);

    std::string name_;
    Engine& engine_;
    bool layoutDirty_ = true;
    bool inLayout_ = false;
    uint64_t layoutPasses_ = 0;
    std::size_t lastLayoutPlaced_ = 0;
    std::unique_ptr<GameObject> root_;
    int building_ = 0;
    std::unordered_map<std::type_index, std::pair<void*, Component*>> instances_;
    std::vector<Component*> pendingStarts_;
    std::vector<PendingInvoke> invokes_;
    uint64_t invokeSequence_ = 0;
    std::vector<std::shared_ptr<RoutineEntry>> routines_;
    std::vector<GameObject*> pendingRemovals_;
    bool tearingDown_ = false;
};

template <class Describe, class Action>
void Scene::GuardDescribed(Describe&& describe, Action&& action) {
    try {
        action();
    } catch (const std::exception& e) {
        LogFailure(describe(), e.what());
    } catch (...) {
        LogFailure(describe(), nullptr);
    }
}

} // namespace engine
