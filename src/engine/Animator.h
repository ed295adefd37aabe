#pragma once
#include <map>
#include <memory>
#include <string>

#include "engine/AnimatorController.h"
#include "engine/Component.h"

namespace engine {

class GameObject;

// Drives an object's look from integer and boolean parameters and named states ("PanelIndex", "Open",
// "Game Panel"); activating the object starts it afresh.
class Animator : public Component {
public:
    void SetController(std::shared_ptr<const AnimatorController> controller);
    const AnimatorController* Controller() const { return controller_.get(); }

    void SetInteger(const std::string& name, int value) { ints_[name] = value; }
    int GetInteger(const std::string& name) const;
    void SetBool(const std::string& name, bool value) { bools_[name] = value; }
    bool GetBool(const std::string& name) const;
    bool HasParameter(const std::string& name) const { return ints_.count(name) || bools_.count(name); }

    // Plays a state from a normalised time; false when the controller has no such state.
    bool Play(const std::string& state, float normalizedTime = 0);
    const std::string& CurrentState() const { return state_; }
    double StateTime() const { return stateTime_; }
    Pose CurrentPose() const;

    // The descendant that the pose's scale and offset move (a dialog's card over its full-screen shade); the
    // fade still covers the whole object. None: the pose moves the object itself.
    GameObject* moveTarget = nullptr;

    void OnEnable() override;
    void Update() override;

private:
    void Enter(const std::string& state, double time);
    std::shared_ptr<const AnimatorController> controller_;
    std::map<std::string, int> ints_;
    std::map<std::string, bool> bools_;
    std::string state_;
    double stateTime_ = 0;
};

} // namespace engine
