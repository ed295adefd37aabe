#pragma once

struct CommandLine;

// `pendori --deliver-notifications`: shows the reminders of the data directory that are due by the local clock
// (or --now) through the desktop's notification service, keeps the rest, and exits. The systemd user timer the
// install puts in place runs it while the game is closed.
class NotificationDelivery {
public:
    NotificationDelivery() = delete;

    // The process's exit status: 0 when every due notification was shown, 1 when one could not be (it stays
    // pending for the next run), 2 for a bad --now.
    static int Run(const CommandLine& commandLine);
};
