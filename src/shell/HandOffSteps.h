#pragma once
#include "engine/Component.h"
#include "engine/Step.h"

// The shell's buttons whose work belongs to the online services above it: rating the game, the four mails and
// the gift-code dialog's reset. The shell calls each at its place and names no part above it; the scene fills
// them in (GameHandOffSteps).
class HandOffSteps : public engine::Component {
public:
    // The steps the scene registered; a scene without them is a wiring fault and throws.
    static HandOffSteps& Instance();
    void Awake() override;

    // The rate button: the store page where the game is rated.
    engine::Step<void()> RateUs{"RateUs"};
    // The settings dialog's support button, once the network is known reachable.
    engine::Step<void()> SupportMail{"SupportMail"};
    // The store's support button.
    engine::Step<void()> StoreMail{"StoreMail"};
    // The pause dialog's suggest-a-level button, once the network is known reachable.
    engine::Step<void()> NewLevelMail{"NewLevelMail"};
    // The report-a-level dialog's button, once the network is known reachable.
    engine::Step<void()> CorrectingLevelMail{"CorrectingLevelMail"};
    // The gift-code dialog opens: its field and texts start afresh.
    engine::Step<void()> GiftCodeReset{"GiftCodeReset"};
};
