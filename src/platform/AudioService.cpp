/*
 * Gives the audio interface its virtual destructor, defined out of line here.
 */
#include "platform/AudioService.h"

namespace platform {

AudioService::~AudioService() = default;

} // namespace platform
