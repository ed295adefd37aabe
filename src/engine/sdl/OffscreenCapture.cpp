#include "engine/sdl/OffscreenCapture.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/sdl/PngFile.h"

namespace sdl {

OffscreenCapture::OffscreenCapture(engine::Engine& engine, std::function<MediaAssets&()> media)
    : engine_(engine), media_(std::move(media)) {}

OffscreenCapture::~OffscreenCapture() = default;

std::string OffscreenCapture::CaptureScreen(const std::string& path) {
    engine::Scene* scene = engine_.ActiveScene();
    if (!scene) return "no scene is loaded";
    if (!renderer_) renderer_ = std::make_unique<OffscreenRenderer>(media_());
    std::string error;
    if (!PngFile::SaveRgb(renderer_->Render(*scene), path, &error)) return error;
    return "";
}

std::string OffscreenCapture::RenderObject(engine::GameObject& object, const std::string& path) {
    bool was = object.ActiveSelf();
    object.SetActive(true);
    std::string error = CaptureScreen(path);
    object.SetActive(was);
    return error;
}

} // namespace sdl
