/*
 * Finds the screen capture among the engine's services and anchors the interface's destructor.
 */
#include "platform/ScreenCapture.h"

#include "engine/Services.h"

namespace platform {

ScreenCapture::~ScreenCapture() = default;

ScreenCapture* ScreenCapture::Of(const engine::Services& services) { return services.Find<ScreenCapture>(); }

} // namespace platform
