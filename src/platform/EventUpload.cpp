/*
 * Gives the interface's virtual destructor its one definition.
 */
#include "platform/EventUpload.h"

namespace platform {

EventUpload::~EventUpload() = default;

} // namespace platform
