#pragma once
#include <string>

#include "engine/Component.h"

namespace engine {
class GameObject;
} // namespace engine

// A save that fails (a full disk, a data directory made read-only) must not pass unseen while the player
// believes a win is kept: this shows a notice over the game for as long as the store's saves fail. It takes no
// clicks, so play goes on under it while the store keeps retrying.
class SaveFailureToast : public engine::Component {
public:
    static constexpr const char* Message =
        "پیشرفت بازی ذخیره نشد. بازی ادامه دارد و ذخیره دوباره امتحان "
        "می‌شود.";

    engine::GameObject* Toast = nullptr;

    void Awake() override;
    void Update() override;
    bool Shown() const;
};
