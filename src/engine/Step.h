#pragma once
#include <functional>
#include <stdexcept>
#include <string>
#include <utility>

namespace engine {

// One named step of a path that a lower part of the game announces and a higher part (the scene) fills in, so
// the lower part names nothing above it. Calling a step that was never filled in is a wiring fault and throws.
template <class Signature>
class Step;

template <class R, class... Args>
class Step<R(Args...)> {
public:
    explicit Step(const char* name) : name_(name) {}

    Step& operator=(std::function<R(Args...)> fill) {
        fill_ = std::move(fill);
        return *this;
    }
    bool Filled() const { return static_cast<bool>(fill_); }
    const char* Name() const { return name_; }

    R operator()(Args... args) const {
        if (!fill_) throw std::logic_error(std::string("the step ") + name_ + " is not filled in");
        return fill_(std::forward<Args>(args)...);
    }

private:
    const char* name_;
    std::function<R(Args...)> fill_;
};

} // namespace engine
