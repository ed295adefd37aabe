#pragma once
#include <string>

namespace engine {
class GameObject;
class Services;
} // namespace engine

namespace platform {

// Pictures of what the game draws, written as 24-bit RGB PNG files: the whole screen as last drawn, or one
// subtree drawn on its own at its own size (an off-screen card).
class ScreenCapture {
public:
    virtual ~ScreenCapture();
    // Empty on success, else why the file could not be made.
    virtual std::string CaptureScreen(const std::string& path) = 0;
    virtual std::string RenderObject(engine::GameObject& object, const std::string& path) = 0;

    static ScreenCapture* Of(const engine::Services& services);
};

} // namespace platform
