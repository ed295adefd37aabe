#pragma once
#include "engine/Component.h"

namespace engine {
class InputField;
}

// The change-name dialog: a new leaderboard name costs 15 coins and is sent to the service at once.
class UserNameManager : public engine::Component {
public:
    static constexpr int ChangeNamePrice = 15;

    engine::InputField* InputName = nullptr;

    void Start() override;
    // Does nothing, silently, for the current name, an empty field or fewer than 15 coins.
    void ChangeUserName();
};
