#pragma once
#include <vector>

#include "platform/NotificationService.h"

namespace platform {

// Notifications for tests: shows nothing and keeps what is pending, as a phone's scheduler would, across
// runs of the game (the fake outlives a scene).
class RecordingNotifications : public NotificationService {
public:
    void Initialise() override { ++initialised; }
    void CancelAll() override {
        pending.clear();
        ++cancels;
    }
    void Send(const Notification& notification) override { pending.push_back(notification); }

    int initialised = 0;
    int cancels = 0;
    std::vector<Notification> pending;
};

} // namespace platform
