#include "platform/FreedesktopNotifier.h"

#include <libnotify/notify.h>

namespace platform {

FreedesktopNotifier::FreedesktopNotifier() { initialised_ = notify_init(AppName); }

FreedesktopNotifier::~FreedesktopNotifier() {
    if (initialised_) notify_uninit();
}

std::string FreedesktopNotifier::IconFor(const std::string& name) {
    if (name == "icon_0" || name == "icon_1" || name.empty()) return AppIcon;
    return name;
}

bool FreedesktopNotifier::Show(const std::string& title, const std::string& text, const std::string& smallIcon,
                               const std::string& largeIcon, std::string* error) {
    if (!initialised_) {
        if (error) *error = "the notification library could not start";
        return false;
    }
    NotifyNotification* n = notify_notification_new(title.c_str(), text.c_str(), IconFor(smallIcon).c_str());
    notify_notification_set_app_name(n, AppName);
    notify_notification_set_hint(n, "image-path", g_variant_new_string(IconFor(largeIcon).c_str()));
    notify_notification_set_hint(n, "desktop-entry", g_variant_new_string("pendori"));
    GError* failure = nullptr;
    bool shown = notify_notification_show(n, &failure);
    if (!shown && error) *error = failure ? failure->message : "the notification service did not answer";
    if (failure) g_error_free(failure);
    g_object_unref(G_OBJECT(n));
    return shown;
}

} // namespace platform
