#pragma once

#include "engine/Component.h"

namespace engine {
class Random;
}
namespace platform {
class NotificationService;
}

// Calls an absent player back: at every start it cancels what earlier runs scheduled and sets a ladder of nine
// reminders counted from now (a day for the daily reward, then from six hours to two months), and it sends the
// notices other parts ask for when a lock of theirs will end. All texts are Persian.
class Notifications : public engine::Component {
public:
    // The ladder: delays in hours and whether the reminder is for a long absence; the first is the daily reward.
    struct Rung {
        double hours;
        bool longTime;
    };
    static constexpr Rung Ladder[] = {{24, false}, {6, false},  {30, false}, {48, false}, {96, false},
                                      {168, true}, {336, true}, {720, true}, {1440, true}};

    static Notifications& Instance();
    void Awake() override;
    void Update() override;

    // The lock notices, after the given number of seconds: the coin-advert and show-answer advert locks, and
    // the timed-mode lock. Parts beside this one reach them through the steps the scene fills in.
    void CionAdNotification(double seconds);
    void ShowAnswerAdNotification(double seconds);
    void TimeLevelNotification(double seconds);

private:
    void SendNotifications();
    void SetNotifications(engine::Random& random, double seconds, bool longTime);
    void Notification(const char* title, const char* text, double seconds);

    platform::NotificationService* service_ = nullptr;
};
