/*
 * Drives the life of a scene's components and works through the queues they feed. A component gets
 * Awake, then OnEnable, then a queued Start, and flags on it (awoken_, enabledCalled_, started_)
 * keep a step from being repeated. The frame phases then run updates, due calls, routines and
 * removals. Loops that call out work on a copied list or a moved-out queue, because callbacks can
 * change the tree and the queues meanwhile. A destroy request only queues the object; it leaves
 * the tree in RunDeferredRemovals.
 */
#include "engine/Scene.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/Layout.h"

namespace engine {

Scene::Scene(std::string name, Engine& engine)
    : name_(std::move(name)), engine_(engine), root_(std::make_unique<GameObject>("", this, nullptr)) {
    root_->Rect().sizeDelta = engine.CanvasSize();
    // With the pivot in the corner, the local positions of top-level objects count from the
    // canvas's top left.
    root_->Rect().pivot = {0, 0};
}

Scene::~Scene() {
    // Set before the callbacks run, so that StopRoutines called from them only marks routines dead
    // and leaves the destroying to the loop below.
    tearingDown_ = true;
    std::vector<Component*> all;
    CollectComponents(*root_, all, false);
    for (Component* c : all) {
        if (!c->awoken_) continue;
        if (c->enabledCalled_) Guard("OnDisable", [c] { c->OnDisable(); });
        Guard("OnDestroy", [c] { c->OnDestroy(); });
    }
    // A coroutine handle does not free its frame by itself. This runs while the object tree still
    // exists, since a routine's locals may refer to it.
    for (auto& r : routines_) {
        if (r->handle) r->handle.destroy();
    }
    routines_.clear();
}

// Lists parents before their children. With activeOnly an inactive object cuts off its whole
// branch, but the ancestors of the starting object are not looked at, so the caller must know that
// they are active.
void Scene::CollectComponents(GameObject& object, std::vector<Component*>& out, bool activeOnly) const {
    if (activeOnly && !object.ActiveSelf()) return;
    for (auto& c : object.components_) out.push_back(c.get());
    for (auto& child : object.children_) CollectComponents(*child, out, activeOnly);
}

void Scene::AwakeComponent(Component& c) {
    if (c.awoken_) return;
    // Set before the call, so a nested activation cannot run Awake again, and an Awake that throws
    // is not retried.
    c.awoken_ = true;
    Guard("Awake of " + c.Object().Path(), [&c] { c.Awake(); });
}

void Scene::EnableComponent(Component& c) {
    if (!c.enabled_ || c.enabledCalled_) return;
    c.enabledCalled_ = true;
    Guard("OnEnable of " + c.Object().Path(), [&c] { c.OnEnable(); });
    // A component toggled off and on before its first Start may be queued twice; RunPendingStarts
    // drops the repeat by checking started_.
    if (!c.started_) pendingStarts_.push_back(&c);
}

// Pairs each OnEnable with one OnDisable, and does nothing for a component that never got the
// first. Its routines stop here, while its delayed calls stay queued.
void Scene::DisableComponent(Component& c) {
    if (!c.enabledCalled_) return;
    c.enabledCalled_ = false;
    Guard("OnDisable of " + c.Object().Path(), [&c] { c.OnDisable(); });
    StopRoutines(c);
}

void Scene::EndBuild(GameObject& subtree) {
    // Builds nest, so only closing the outermost one runs the creation steps. Start steps are
    // merely queued here, for RunPendingStarts.
    if (--building_ > 0) return;
    if (!subtree.ActiveInHierarchy()) return;
    std::vector<Component*> comps;
    CollectComponents(subtree, comps, true);
    for (Component* c : comps) AwakeComponent(*c);
    for (Component* c : comps) EnableComponent(*c);
}

void Scene::Load(const std::function<void(Scene&)>& builder) {
    Build(builder);
    Wake();
}

void Scene::Build(const std::function<void(Scene&)>& builder) {
    ++building_;
    try {
        builder(*this);
    } catch (...) {
        // Without this a failed builder would leave the count raised, and creation steps would
        // stay held back from then on.
        --building_;
        throw;
    }
    --building_;
}

void Scene::Wake() {
    std::vector<Component*> comps;
    CollectComponents(*root_, comps, true);
    // Two passes, so that every Awake in the list has run before the first OnEnable of the list
    // and components can find each other there.
    for (Component* c : comps) AwakeComponent(*c);
    for (Component* c : comps) EnableComponent(*c);
    RunPendingStarts();
}

void Scene::OnComponentAdded(Component& component) {
    if (building_ > 0 || !component.Object().ActiveInHierarchy()) return;
    AwakeComponent(component);
    EnableComponent(component);
}

void Scene::OnHierarchyActivated(GameObject& object) {
    if (building_ > 0) return;
    std::vector<Component*> comps;
    CollectComponents(object, comps, true);
    // Unlike in Wake, each component is awoken and enabled before the next one is touched.
    for (Component* c : comps) {
        AwakeComponent(*c);
        EnableComponent(*c);
    }
}

void Scene::OnHierarchyDeactivated(GameObject& object) {
    std::vector<Component*> comps;
    // The object itself is now inactive, so walk its subtree as if it were active to reach what just stopped.
    for (auto& c : object.components_) comps.push_back(c.get());
    for (auto& child : object.children_) CollectComponents(*child, comps, true);
    for (Component* c : comps) DisableComponent(*c);
}

void Scene::ScheduleInvoke(Component& component, const std::string& name, double seconds) {
    invokes_.push_back({&component, name, engine_.GetClock().Time() + seconds, invokeSequence_++});
}

void Scene::StartRoutine(Component& owner, Routine routine) {
    if (!owner.Object().ActiveInHierarchy() || owner.Object().IsDestroyed()) {
        engine_.GetLog().Line("Routine not started: " + owner.Object().Path() + " is inactive");
        return;
    }
    auto entry = std::make_shared<RoutineEntry>();
    entry->owner = &owner;
    // From here on the entry owns the coroutine frame. In the refusal above, the Routine
    // parameter's destructor frees it instead.
    entry->handle = routine.Release();
    routines_.push_back(entry);
    // The routine runs at once up to its first wait, within the caller's call.
    Step(entry);
}

void Scene::Step(const std::shared_ptr<RoutineEntry>& entry) {
    // While this is set, PurgeDeadRoutines leaves the frame alone, so a routine may stop its own
    // owner without destroying the code it is executing.
    entry->running = true;
    entry->handle.promise().wait = WaitKind::None;
    entry->handle.resume();
    entry->running = false;
    AfterStep(entry);
}

void Scene::AfterStep(const std::shared_ptr<RoutineEntry>& entry) {
    auto& promise = entry->handle.promise();
    if (promise.error) {
        try {
            std::rethrow_exception(promise.error);
        } catch (const std::exception& e) {
            engine_.GetLog().Line("Routine of " + entry->owner->Object().Path() + " failed: " + e.what());
        } catch (...) {
            engine_.GetLog().Line("Routine of " + entry->owner->Object().Path() + " failed");
        }
        entry->dead = true;
    }
    if (entry->handle.done()) entry->dead = true;
    entry->suspendFrame = engine_.FrameCount();
    // Counted from the moment of suspension: waiting 0.5 seconds at game time 12.0 comes due at
    // 12.5.
    if (promise.wait == WaitKind::Seconds) entry->due = engine_.GetClock().Time() + promise.seconds;
}

void Scene::StopRoutines(Component& owner) {
    for (auto& r : routines_) {
        if (r->owner == &owner) r->dead = true;
    }
    if (!tearingDown_) PurgeDeadRoutines();
}

void Scene::PurgeDeadRoutines() {
    for (auto& r : routines_) {
        if (r->dead && !r->running && r->handle) {
            r->handle.destroy();
            r->handle = {};
        }
    }
    // An entry that is dead but still running keeps its handle, so it stays listed until a later
    // purge.
    std::erase_if(routines_, [](const auto& r) { return !r->handle; });
}

std::size_t Scene::RoutineCount() const {
    return static_cast<std::size_t>(
        std::count_if(routines_.begin(), routines_.end(), [](const auto& r) { return !r->dead; }));
}

void Scene::ResumeTimedRoutines() {
    uint64_t frame = engine_.FrameCount();
    double now = engine_.GetClock().Time();
    auto snapshot = routines_;
    for (auto& r : snapshot) {
        // A routine that suspended in frame 7 is looked at from frame 8 on, even with a wait of
        // zero seconds; this is also what makes NextFrame simply ready below. The dead test comes
        // first because a stopped routine's handle may already be destroyed.
        if (r->dead || r->suspendFrame >= frame) continue;
        auto& p = r->handle.promise();
        bool ready = false;
        switch (p.wait) {
        case WaitKind::Seconds:
            ready = now >= r->due - 1e-9;
            break;
        case WaitKind::NextFrame:
            ready = true;
            break;
        case WaitKind::Until: {
            bool ok = false;
            Guard("routine condition", [&] { ok = p.until(); });
            ready = ok;
            break;
        }
        default:
            break;
        }
        if (ready) Step(r);
    }
    PurgeDeadRoutines();
}

void Scene::ResumeEndOfFrameRoutines() {
    // Each routine is stepped at most once per pass, so one that waits for EndOfFrame again inside
    // a loop goes on in the next pass.
    auto snapshot = routines_;
    for (auto& r : snapshot) {
        if (!r->dead && r->handle.promise().wait == WaitKind::EndOfFrame) Step(r);
    }
    PurgeDeadRoutines();
}

void Scene::RunPendingStarts() {
    // Repeats until the queue is empty, so components enabled by a Start get their own Start in
    // the same phase.
    while (!pendingStarts_.empty()) {
        auto batch = std::move(pendingStarts_);
        pendingStarts_.clear();
        for (Component* c : batch) {
            if (c->started_ || !c->IsActiveAndEnabled() || c->Object().IsDestroyed()) continue;
            c->started_ = true;
            Guard("Start of " + c->Object().Path(), [c] { c->Start(); });
        }
    }
}

void Scene::RunUpdates() {
    std::vector<Component*> comps;
    CollectComponents(*root_, comps, true);
    for (Component* c : comps) {
        // Checked again at its turn, because an earlier Update in this pass may have disabled the
        // component. Update never comes before Start.
        if (!c->started_ || !c->IsActiveAndEnabled()) continue;
        GuardDescribed([c] { return "Update of " + c->Object().Path(); }, [c] { c->Update(); });
    }
}

void Scene::RunDueInvokes() {
    double now = engine_.GetClock().Time();
    std::vector<PendingInvoke> due;
    std::vector<PendingInvoke> later;
    for (auto& i : invokes_) (i.due <= now + 1e-9 ? due : later).push_back(i);
    if (due.empty()) return;
    // Put back before any call is made, so calls scheduled by the ones below join the queue and
    // wait for the next run, even with no delay.
    invokes_ = std::move(later);
    std::stable_sort(due.begin(), due.end(), [](const auto& a, const auto& b) {
        // Calls due at the same time keep the order in which they were scheduled.
        return a.due != b.due ? a.due < b.due : a.sequence < b.sequence;
    });
    for (auto& call : due) {
        Component* c = call.component;
        Guard(call.name, [c, &call] { c->CallInvokable(call.name); });
    }
}

std::optional<double> Scene::NextDueTime() const {
    std::optional<double> next;
    auto consider = [&next](double due) { next = next ? std::min(*next, due) : due; };
    for (const auto& i : invokes_) consider(i.due);
    for (const auto& r : routines_) {
        // A running routine is skipped because its due time is set only after it suspends. With a
        // call due at 4.0 and a routine at 2.5 the result is 2.5.
        if (!r->dead && !r->running && r->handle && r->handle.promise().wait == WaitKind::Seconds) consider(r->due);
    }
    return next;
}

void Scene::RequestDestroy(GameObject& object) {
    pendingRemovals_.push_back(&object);
    if (object.parent_) object.parent_->MarkLayoutChanged();
}

void Scene::Forget(Component& c) {
    std::erase(pendingStarts_, &c);
    std::erase_if(invokes_, [&c](const auto& i) { return i.component == &c; });
    for (auto& r : routines_) {
        if (r->owner == &c) r->dead = true;
    }
    // Compares the component, not the type, so an instance registered later by another component
    // is kept.
    std::erase_if(instances_, [&c](const auto& kv) { return kv.second.second == &c; });
}

void Scene::RunDeferredRemovals() {
    while (!pendingRemovals_.empty()) {
        auto roots = std::move(pendingRemovals_);
        pendingRemovals_.clear();
        // Only the topmost of nested removals is handled; its subtree goes with it.
        std::vector<GameObject*> tops;
        for (GameObject* o : roots) {
            bool nested = false;
            for (GameObject* p = o->parent_; p; p = p->parent_) {
                if (std::find(roots.begin(), roots.end(), p) != roots.end()) nested = true;
            }
            // The search in tops drops an object requested twice, which must not be visited again
            // once removed.
            if (!nested && std::find(tops.begin(), tops.end(), o) == tops.end()) tops.push_back(o);
        }
        for (GameObject* o : tops) {
            std::vector<Component*> comps;
            CollectComponents(*o, comps, false);
            for (Component* c : comps) {
                if (c->awoken_) {
                    if (c->enabledCalled_) {
                        c->enabledCalled_ = false;
                        Guard("OnDisable", [c] { c->OnDisable(); });
                    }
                    Guard("OnDestroy", [c] { c->OnDestroy(); });
                }
                Forget(*c);
            }
            // Destroys the frames just marked by Forget while the objects they may refer to are
            // still in the tree.
            PurgeDeadRoutines();
            if (GameObject* parent = o->parent_) {
                std::erase_if(parent->children_, [o](const auto& child) { return child.get() == o; });
                parent->MarkLayoutChanged();
            }
        }
    }
}

void Scene::Guard(const std::string& what, const std::function<void()>& action) {
    GuardDescribed([&what] { return what; }, action);
}

void Scene::LogFailure(const std::string& what, const char* reason) {
    // A null reason stands for an exception not derived from std::exception, which has no text to
    // show.
    engine_.GetLog().Line(reason ? what + " failed: " + reason : what + " failed");
}

bool Scene::ApplyLayout() {
    if (!layoutDirty_) return false;
    // What the pass itself writes (a group placing its children) is its own result, not a new change.
    inLayout_ = true;
    try {
        lastLayoutPlaced_ = Layout::ApplyChanged(*root_);
    } catch (...) {
        inLayout_ = false;
        throw;
    }
    inLayout_ = false;
    // Cleared only after success, so a pass that threw is tried again on the next call.
    layoutDirty_ = false;
    ++layoutPasses_;
    return true;
}

} // namespace engine
