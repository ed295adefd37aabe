#pragma once
#include "engine/Component.h"

namespace engine {
class Animator;
}

// Sits on every dialog and drives its animator: the opening plays when the dialog is shown, the closing
// (at most CloseSeconds) when "Open" turns false.
class MessageAnimation : public engine::Component {
public:
    static constexpr double CloseSeconds = 0.2;

    engine::Animator* MessageAnim = nullptr;

    void Play(bool open);
    // Plays the closing, then hides the object this sits on.
    void CloseMessage();
    // Shown with "Open" false: the closing is playing and the object is about to be hidden.
    bool IsClosing() const;

private:
    engine::Routine CloseMessageIE();
};
