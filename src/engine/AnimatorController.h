#pragma once
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace engine {

class Animator;

// How an animator looks at a moment: an offset, a uniform scale and an opacity applied to its object when drawn.
struct Pose {
    float offsetX = 0;
    float offsetY = 0;
    float scale = 1;
    float alpha = 1;
};

// An animator's authored behaviour: its named states, which state the parameters call for, and the pose each
// state gives over time. The front end only applies the pose.
class AnimatorController {
public:
    struct State {
        std::string name;
        double duration = 0; // 0 for a state that holds
    };

    std::string name;
    std::vector<State> states;
    // The state the animator should be in now (called every frame); empty keeps the current one.
    std::function<std::string(const Animator&)> transition;
    // The pose of a state t seconds after it was entered.
    std::function<Pose(const Animator&, const std::string& state, double t)> pose;
    // The state entered when the animator (re)starts, and the parameters it starts with.
    std::string entry;
    std::map<std::string, int> defaultInts;
    std::map<std::string, bool> defaultBools;

    bool HasState(const std::string& state) const;
};

} // namespace engine
