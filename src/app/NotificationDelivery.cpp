/*
 * Shows the due reminders once and turns the outcome into a printed summary and an exit status.
 * The time is settled first, then DeliverDue walks the data directory's reminders and calls back
 * into the notifier for each one it wants shown.
 */
#include "app/NotificationDelivery.h"

#include <iostream>

#include "app/CommandLine.h"
#include "engine/Clock.h"
#include "platform/DesktopNotifications.h"
#include "platform/FreedesktopNotifier.h"

int NotificationDelivery::Run(const CommandLine& cl) {
    engine::DateTime now = engine::Clock::System().LocalNow();
    // A given time replaces the system's, and is parsed before anything is delivered, so a bad
    // value returns 2 with no reminder shown.
    if (cl.now) {
        auto parsed = engine::DateTime::Parse(*cl.now);
        if (!parsed) {
            std::cerr << "pendori: --now needs \"YYYY-MM-DD HH:MM:SS\", not \"" << *cl.now << "\"\n";
            return 2;
        }
        now = *parsed;
    }
    try {
        platform::FreedesktopNotifier notifier;
        std::string why;
        int failed = 0;
        int shown = platform::DesktopNotifications::DeliverDue(
            cl.dataDir, now,
            [&](const platform::DesktopNotifications::Pending& p) {
                return notifier.Show(p.title, p.text, p.smallIcon, p.largeIcon, &why);
            },
            &failed);
        // Read again after the delivery, so the number covers what is left now, including
        // reminders kept because showing them failed.
        std::size_t left = platform::DesktopNotifications::Read(cl.dataDir).size();
        std::cout << "pendori: showed " << shown << " notification" << (shown == 1 ? "" : "s") << ", " << left
                  << " pending\n";
        if (failed > 0) {
            std::cerr << "pendori: " << failed << " due notification" << (failed == 1 ? "" : "s")
                      << " could not be shown (" << why << "); kept for the next run\n";
            return 1;
        }
        return 0;
    } catch (const std::exception& e) {
        // An exception from the notifier's construction or the stored reminders ends with the same
        // status as a failed notification.
        std::cerr << "pendori: " << e.what() << '\n';
        return 1;
    }
}
