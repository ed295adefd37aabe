/*
 * Turns the active scene into an RGB picture file, drawing it on an offscreen renderer that is
 * made at the first capture and kept for later ones. Both calls answer with an empty string on
 * success and with the reason otherwise.
 */
#include "engine/sdl/OffscreenCapture.h"

#include <filesystem>
#include <system_error>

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
    std::error_code ec;
    std::filesystem::path target(path);
    if (target.has_parent_path()) std::filesystem::create_directories(target.parent_path(), ec);
    if (!PngFile::SaveRgb(renderer_->Render(*scene), path, &error)) return error;
    return "";
}

std::string OffscreenCapture::RenderObject(engine::GameObject& object, const std::string& path) {
    bool was = object.ActiveSelf();
    // Showing the object first lets the ordinary scene capture draw it; its own active flag is put
    // back afterwards, whether or not the saving worked.
    object.SetActive(true);
    std::string error = CaptureScreen(path);
    object.SetActive(was);
    return error;
}

} // namespace sdl
