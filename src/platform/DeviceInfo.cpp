/*
 * Collects the model and operating system text; facts found in the application's services win over
 * a fresh reading of the machine. A reading that fails falls back to fixed words, so FromSystem
 * leaves neither field empty.
 */
#include "platform/DeviceInfo.h"

#include <sys/utsname.h>

#include <fstream>

#include "engine/Services.h"

namespace platform {

namespace {

std::string Trimmed(std::string s) {
    auto b = s.find_first_not_of(" \t\r\n");
    // Empty or all whitespace: without this return, substr would start at npos and throw.
    if (b == std::string::npos) return "";
    return s.substr(b, s.find_last_not_of(" \t\r\n") - b + 1);
}

} // namespace

DeviceInfo DeviceInfo::FromSystem() {
    DeviceInfo info;
    std::ifstream product("/sys/class/dmi/id/product_name");
    std::string line;
    if (product && std::getline(product, line)) info.model = Trimmed(line);
    if (info.model.empty()) info.model = "Desktop";
    utsname u{};
    if (uname(&u) == 0) {
        info.operatingSystem = std::string(u.sysname) + " " + u.release + " " + u.machine;
    } else {
        info.operatingSystem = "Unknown";
    }
    return info;
}

DeviceInfo DeviceInfo::Of(const engine::Services& services) {
    if (const DeviceInfo* given = services.Find<DeviceInfo>()) return *given;
    return FromSystem();
}

} // namespace platform
