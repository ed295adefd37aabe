#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/sdl/OffscreenRenderer.h"
#include "platform/ScreenCapture.h"

namespace engine {
class Engine;
}

namespace sdl {

class MediaAssets;

// The game's screen captures drawn by the offscreen renderer from the scene as it stands at the end of the
// frame, so a capture looks the same with a window or without one (the headless driver shares too).
class OffscreenCapture : public platform::ScreenCapture {
public:
    OffscreenCapture(engine::Engine& engine, std::function<MediaAssets&()> media);
    ~OffscreenCapture() override;

    std::string CaptureScreen(const std::string& path) override;
    // The object is shown over the scene for the drawing: a full-canvas card fills the picture.
    std::string RenderObject(engine::GameObject& object, const std::string& path) override;

private:
    engine::Engine& engine_;
    std::function<MediaAssets&()> media_;
    std::unique_ptr<OffscreenRenderer> renderer_;
};

} // namespace sdl
