/*
 * Turns a feedback kind into its fixed name and defines the interface's virtual destructor.
 */
#include "platform/HapticService.h"

namespace platform {

HapticService::~HapticService() = default;

std::string HapticService::Name(Kind kind) {
    switch (kind) {
    case Kind::Selection:
        return "Selection";
    case Kind::Success:
        return "Success";
    case Kind::LightImpact:
        return "LightImpact";
    case Kind::MediumImpact:
        return "MediumImpact";
    case Kind::HeavyImpact:
        return "HeavyImpact";
    }
    // Reached only by a value cast from outside the enum.
    return "";
}

} // namespace platform
