/*
 * Gives the billing interface its virtual destructor, defined out of line here.
 */
#include "platform/BillingService.h"

namespace platform {

BillingService::~BillingService() = default;

} // namespace platform
