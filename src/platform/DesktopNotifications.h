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
    ~DesktopNotifications() override;
    DesktopNotifications(const DesktopNotifications&) = delete;
    DesktopNotifications& operator=(const DesktopNotifications&) = delete;

    void Initialise() override;
    void CancelAll() override;
    void Send(const Notification& notification) override;
    // Once a second of real time: shows what is due by the game's local clock.
    void Update() override;

    // Writes what was sent and cancelled since the last write, in one replacement of the file. The game starts
    // by cancelling everything and scheduling a ladder of reminders: written one by one, each with its disk
    // flushes, that was ten replacements in the frame the home screen first shows. Update does it a second
    // after the first change (the start's ladder is then long on screen); PendingNow and the destructor at once.
    void Flush() const;
    static constexpr double FlushDelaySeconds = 1;

    std::vector<Pending> PendingNow() const;
    const std::vector<Pending>& Shown() const { return shown_; }

    // Shows every notification of dataDir due at `now` (local time) and keeps the rest; answers how many were
    // shown, and adds to `failed` those that could not be.
    static int DeliverDue(const std::filesystem::path& dataDir, engine::DateTime now, const Shower& shower,
                          int* failed = nullptr);
    static std::vector<Pending> Read(const std::filesystem::path& dataDir);

private:
    // Notes the time of the first change since the last write.
    void Changed();

    engine::Engine& engine_;
    Shower shower_;
    double nextCheck_ = 0;
    double nextFlush_ = 0;
    mutable bool cancelled_ = false;    // since the last write
    mutable std::vector<Pending> sent_; // since the last write, after any cancel
    std::vector<Pending> shown_;
};

} // namespace platform
