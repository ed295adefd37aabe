/*
 * Keeps an animator's parameters, current state and the time spent in it, and leaves all decisions
 * to the controller. Each Update advances the time and then asks the controller's transition for
 * the state; CurrentPose passes state and time to its pose function. Without a controller nothing
 * moves and the pose is the neutral one.
 */
#include "engine/Animator.h"

#include "engine/Engine.h"

namespace engine {

void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
    controller_ = std::move(controller);
    if (!controller_) return;
    // The defaults replace both maps whole, so parameters set before this call are lost.
    ints_ = controller_->defaultInts;
    bools_ = controller_->defaultBools;
    Enter(controller_->entry, 0);
}

int Animator::GetInteger(const std::string& name) const {
    auto it = ints_.find(name);
    return it == ints_.end() ? 0 : it->second;
}

bool Animator::GetBool(const std::string& name) const {
    auto it = bools_.find(name);
    return it != bools_.end() && it->second;
}

bool Animator::Play(const std::string& state, float normalizedTime) {
    if (!controller_) return false;
    for (const auto& s : controller_->states) {
        if (s.name == state) {
            // Starting at 0.5 in a two-second state enters it at 1 second; a state of duration 0
            // starts at 0 whatever is asked.
            Enter(state, s.duration * normalizedTime);
            return true;
        }
    }
    return false;
}

Pose Animator::CurrentPose() const {
    if (!controller_ || !controller_->pose) return {};
    return controller_->pose(*this, state_, stateTime_);
}

void Animator::OnEnable() {
    if (!controller_) return;
    ints_ = controller_->defaultInts;
    bools_ = controller_->defaultBools;
    Enter(controller_->entry, 0);
    // The default parameters may call for a state other than the entry one, so this is settled now
    // and not a frame later.
    if (controller_->transition) {
        std::string next = controller_->transition(*this);
        if (!next.empty() && next != state_) Enter(next, 0);
    }
}

void Animator::Update() {
    if (!controller_) return;
    stateTime_ += GetEngine().GetClock().FrameDuration();
    if (controller_->transition) {
        std::string next = controller_->transition(*this);
        // Entering the current state again would reset its time on every frame.
        if (!next.empty() && next != state_) Enter(next, 0);
    }
}

void Animator::Enter(const std::string& state, double time) {
    state_ = state;
    stateTime_ = time;
}

} // namespace engine
