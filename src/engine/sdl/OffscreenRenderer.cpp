/*
 * Draws a scene without a window: a Renderer works on an SDL software renderer whose target is an
 * RGBA surface in memory, and the result is copied out as a Bitmap. The surface is reused, so each
 * drawing overwrites the one before, while the returned Bitmap is a separate copy.
 */
#include "engine/sdl/OffscreenRenderer.h"

#include <cmath>
#include <cstring>
#include <stdexcept>

#include <SDL.h>

#include "engine/Engine.h"
#include "engine/Layout.h"
#include "engine/Scene.h"
#include "engine/sdl/PngFile.h"

namespace sdl {

OffscreenRenderer::OffscreenRenderer(MediaAssets& assets, float scale) {
    int w = static_cast<int>(std::lround(engine::Engine::CanvasWidth * scale));
    int h = static_cast<int>(std::lround(engine::Engine::CanvasHeight * scale));
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface_) throw std::runtime_error(std::string("cannot make an offscreen surface: ") + SDL_GetError());
    target_ = SDL_CreateSoftwareRenderer(surface_);
    if (!target_) {
        SDL_FreeSurface(surface_);
        throw std::runtime_error(std::string("cannot make a software renderer: ") + SDL_GetError());
    }
    renderer_ = std::make_unique<Renderer>(target_, assets);
    renderer_->SetViewport(Renderer::Fit(w, h));
}

OffscreenRenderer::~OffscreenRenderer() {
    // Torn down in reverse: the Renderer destroys its textures while target_ still exists, and
    // target_ goes before the surface it draws into.
    renderer_.reset();
    if (target_) SDL_DestroyRenderer(target_);
    if (surface_) SDL_FreeSurface(surface_);
}

Bitmap OffscreenRenderer::Render(engine::Scene& scene) {
    scene.ApplyLayout();
    renderer_->Prepare(scene.Root());
    renderer_->Draw();
    // Flushes SDL's queued drawing into the surface, which Pixels reads next.
    SDL_RenderPresent(target_);
    return Pixels();
}

Bitmap OffscreenRenderer::Pixels() const {
    Bitmap out(surface_->w, surface_->h);
    SDL_LockSurface(surface_);
    // Copied row by row, because the surface's pitch may be wider than width * 4 bytes.
    for (int y = 0; y < surface_->h; ++y) {
        std::memcpy(out.Pixel(0, y),
                    static_cast<const uint8_t*>(surface_->pixels) + static_cast<std::ptrdiff_t>(y) * surface_->pitch,
                    static_cast<std::size_t>(surface_->w) * 4);
    }
    SDL_UnlockSurface(surface_);
    return out;
}

bool OffscreenRenderer::RenderToPng(engine::Scene& scene, const std::filesystem::path& path, std::string* error) {
    Bitmap pixels = Render(scene);
    return PngFile::Save(pixels, path, error);
}

} // namespace sdl
