/*
 * Gives the advertising interface its virtual destructor, defined out of line here.
 */
#include "platform/AdvertSdk.h"

namespace platform {

AdvertSdk::~AdvertSdk() = default;

} // namespace platform
