#pragma once
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/DateTime.h"
#include "platform/NotificationService.h"

namespace engine {
class Engine;
}

namespace platform {

// The desktop's local notifications: the pending ones are kept in <data dir>/notifications.json with the local
// time each is due, replaced atomically under a lock of its own, so the running game and
// `pendori --deliver-notifications` (run by a systemd user timer while the game is closed) share them and
// each is shown once. Due ones are handed to a shower (the freedesktop notification service; a recorder in the
// headless driver) and removed once shown.
class DesktopNotifications : public NotificationService {
public:
    static constexpr const char* FileName = "notifications.json";

    struct Pending {
        std::string title;
        std::string text;
        engine::DateTime due; // local time
        std::string smallIcon;
        std::string largeIcon;
        std::string data;
    };
    // Shows one; false when it could not (it stays pending and is tried again later).
    using Shower = std::function<bool(const Pending&)>;

    DesktopNotifications(engine::Engine& engine, Shower shower);

    void Initialise() override;
    void CancelAll() override;
    void Send(const Notification& notification) override;
    // Once a second of real time: shows what is due by the game's local clock.
    void Update() override;

    std::vector<Pending> PendingNow() const;
    const std::vector<Pending>& Shown() const { return shown_; }

    // Shows every notification of dataDir due at `now` (local time) and keeps the rest; answers how many were
    // shown, and adds to `failed` those that could not be.
    static int DeliverDue(const std::filesystem::path& dataDir, engine::DateTime now, const Shower& shower,
                          int* failed = nullptr);
    static std::vector<Pending> Read(const std::filesystem::path& dataDir);

private:
    engine::Engine& engine_;
    Shower shower_;
    double nextCheck_ = 0;
    std::vector<Pending> shown_;
};

} // namespace platform
