/*
 * Returns the version text that the build supplies through the PENDORI_VERSION macro.
 */
#include "platform/AppInfo.h"

namespace platform {

std::string AppInfo::Version() { return PENDORI_VERSION; }

} // namespace platform
