#pragma once
#include <string>

namespace platform {

// The one door from the game to local notifications: exactly the operations the game uses, so the desktop's
// service, a test fake or a phone package can stand behind it.
class NotificationService {
public:
    struct Notification {
        std::string title;
        std::string text;
        double delaySeconds = 0; // from now
        std::string smallIcon;   // "icon_0"
        std::string largeIcon;   // "icon_1"
        std::string data;        // custom data, given back untouched
    };

    virtual ~NotificationService();

    virtual void Initialise() = 0;
    // Cancels every notification of the game that has not been shown yet.
    virtual void CancelAll() = 0;
    virtual void Send(const Notification& notification) = 0;
    // A turn of the game's main loop, for a service that shows due notifications itself; most do nothing.
    virtual void Update() {}
};

} // namespace platform
