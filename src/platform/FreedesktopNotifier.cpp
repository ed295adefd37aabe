/*
 * Opens libnotify at run time and sends one notification per successful Show. The function table
 * from Notify is filled once for the process, while a notifier starts the library once for itself
 * and remembers how that went. Show goes through Start first, which decides whether the function
 * pointers may be called, and the destructor undoes only a start that succeeded.
 */
#include "platform/FreedesktopNotifier.h"

#include <libnotify/notify.h>

#include "platform/SharedLibrary.h"

namespace platform {
namespace {

// The libnotify (and GLib) functions the notifier calls, from the library opened for the first notification:
// a game that shows none never loads it and the libraries it needs.
struct NotifyFunctions {
    // Typed from the library's own declarations, so a call with wrong arguments fails to compile
    // although the address comes at run time.
    decltype(&::notify_init) init = nullptr;
    decltype(&::notify_uninit) uninit = nullptr;
    decltype(&::notify_notification_new) notification_new = nullptr;
    decltype(&::notify_notification_set_app_name) set_app_name = nullptr;
    decltype(&::notify_notification_set_hint) set_hint = nullptr;
    decltype(&::notify_notification_show) show = nullptr;
    decltype(&::g_variant_new_string) variant_new_string = nullptr;
    decltype(&::g_error_free) error_free = nullptr;
    decltype(&::g_object_unref) object_unref = nullptr;
    std::string error; // why the library could not be used, or ""
};

const NotifyFunctions& Notify() {
    static const NotifyFunctions functions = [] {
        // Static as well, so the library stays open while the pointers taken from it are in use.
        static SharedLibrary library("libnotify.so.4");
        NotifyFunctions f;
        // Stops at the first name not found, which leaves the later pointers null; callers must
        // look at error before they use the table.
        bool found = library.IsOpen() && library.Find(f.init, "notify_init") &&
                     library.Find(f.uninit, "notify_uninit") &&
                     library.Find(f.notification_new, "notify_notification_new") &&
                     library.Find(f.set_app_name, "notify_notification_set_app_name") &&
                     library.Find(f.set_hint, "notify_notification_set_hint") &&
                     library.Find(f.show, "notify_notification_show") &&
                     library.Find(f.variant_new_string, "g_variant_new_string") &&
                     library.Find(f.error_free, "g_error_free") && library.Find(f.object_unref, "g_object_unref");
        if (!found) f.error = library.Error();
        return f;
    }();
    return functions;
}

} // namespace

FreedesktopNotifier::FreedesktopNotifier() = default;

FreedesktopNotifier::~FreedesktopNotifier() {
    if (initialised_) Notify().uninit();
}

std::string FreedesktopNotifier::IconFor(const std::string& name) {
    // An empty name gets the game's icon as well.
    if (name == "icon_0" || name == "icon_1" || name.empty()) return AppIcon;
    return name;
}

bool FreedesktopNotifier::Start(std::string* error) {
    // One try only: after a failure, later calls return the stored reason without loading again.
    if (!started_) {
        started_ = true;
        const NotifyFunctions& notify = Notify();
        if (!notify.error.empty()) {
            failure_ = notify.error;
        } else {
            initialised_ = notify.init(AppName);
            if (!initialised_) failure_ = "the notification library could not start";
        }
    }
    if (!initialised_ && error) *error = failure_;
    return initialised_;
}

bool FreedesktopNotifier::Show(const std::string& title, const std::string& text, const std::string& smallIcon,
                               const std::string& largeIcon, std::string* error) {
    if (!Start(error)) return false;
    const NotifyFunctions& notify = Notify();
    NotifyNotification* n = notify.notification_new(title.c_str(), text.c_str(), IconFor(smallIcon).c_str());
    notify.set_app_name(n, AppName);
    // g_variant_new_string returns a floating reference, which set_hint takes over, so there is
    // nothing to release here.
    notify.set_hint(n, "image-path", notify.variant_new_string(IconFor(largeIcon).c_str()));
    notify.set_hint(n, "desktop-entry", notify.variant_new_string("pendori"));
    GError* failure = nullptr;
    bool shown = notify.show(n, &failure);
    // The message belongs to the GError, so it is copied into the string before that is freed.
    if (!shown && error) *error = failure ? failure->message : "the notification service did not answer";
    if (failure) notify.error_free(failure);
    notify.object_unref(n);
    return shown;
}

} // namespace platform
