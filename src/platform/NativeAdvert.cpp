/*
 * Holds the out-of-line destructor that lets adverts be deleted through the interface.
 */
#include "platform/NativeAdvert.h"

namespace platform {

NativeAdvert::~NativeAdvert() = default;

} // namespace platform
