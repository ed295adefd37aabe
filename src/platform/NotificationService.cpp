/*
 * Defines the virtual destructor through which any notification service can be destroyed.
 */
#include "platform/NotificationService.h"

namespace platform {

NotificationService::~NotificationService() = default;

} // namespace platform
