#pragma once
#include <string>

namespace platform {

// The running application's own facts, fixed by the build: the one place its version text comes from (the
// settings dialog, the version check, gift codes and support mails all show the same one).
class AppInfo {
public:
    AppInfo() = delete;

    // The build's version, "1.0.0".
    static std::string Version();
    // The application identifier the stores know it by.
    static std::string PackageId() { return "com.Tarvand.Pendori"; }
    // The product name that starts every support mail's subject.
    static std::string ProductName() { return "Pendori"; }
};

} // namespace platform
