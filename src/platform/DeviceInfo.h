#pragma once
#include <string>

namespace engine {
class Services;
}

namespace platform {

// The facts about the machine the game reports to its makers: the device model and the operating system, as
// the desktop offers them (the DMI product name, uname).
struct DeviceInfo {
    std::string model;
    std::string operatingSystem;

    // This machine: "/sys/class/dmi/id/product_name" (or "Desktop" when unreadable), and uname's system,
    // release and machine ("Linux 6.1.0-18-amd64 x86_64").
    static DeviceInfo FromSystem();
    // The facts the application provided, else this machine's.
    static DeviceInfo Of(const engine::Services& services);
};

} // namespace platform
