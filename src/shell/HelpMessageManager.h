#pragma once
#include <cstdint>

#include "engine/Component.h"
#include "engine/Routine.h"

namespace engine {
class GameObject;
} // namespace engine

// Points a player who has been stuck on a level for a minute, without opening the hints, to the hints.
class HelpMessageManager : public engine::Component {
public:
    static constexpr int32_t Seconds = 60;

    engine::GameObject* helpMessageObject = nullptr;

    static HelpMessageManager& Instance();
    void Awake() override;
    void Start() override;

    // The hint dialog opened or closed: the prompt goes and the minute starts again.
    void ResetTime();
    // A level is being played (the countdown runs) or not.
    void ChangePlayMode(bool value);

    int32_t TimeLeft() const { return _time; }
    bool IsPlaying() const { return _isPlaying; }

private:
    engine::Routine Countdown();

    int32_t _time = Seconds;
    bool _isPlaying = false;
};
