/*
 * Gives the banner interface its virtual destructor, defined out of line here.
 */
#include "platform/BannerAdvert.h"

namespace platform {

BannerAdvert::~BannerAdvert() = default;

} // namespace platform
