#pragma once
#include <string>

namespace platform {

// Shows a notification on the desktop through the freedesktop notification service (libnotify over the
// session bus), with the game's installed icons for "icon_0" (the small icon) and "icon_1" (the large picture).
class FreedesktopNotifier {
public:
    static constexpr const char* AppName = "Pendori";
    // The icon the install puts in the hicolor theme.
    static constexpr const char* AppIcon = "pendori";

    FreedesktopNotifier();
    ~FreedesktopNotifier();
    FreedesktopNotifier(const FreedesktopNotifier&) = delete;
    FreedesktopNotifier& operator=(const FreedesktopNotifier&) = delete;

    // False (with the reason in error) when there is no notification service to show it.
    bool Show(const std::string& title, const std::string& text, const std::string& smallIcon,
              const std::string& largeIcon, std::string* error = nullptr);

    // "icon_0" and "icon_1" are the game's own icon; any other name is passed on as an icon name.
    static std::string IconFor(const std::string& name);

private:
    // Loads and starts libnotify at the first notification; false (and why) when it cannot.
    bool Start(std::string* error);

    bool started_ = false;
    bool initialised_ = false;
    std::string failure_;
};

} // namespace platform
