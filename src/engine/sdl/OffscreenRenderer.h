#pragma once
#include <filesystem>
#include <memory>
#include <string>

#include "engine/sdl/Bitmap.h"
#include "engine/sdl/MediaAssets.h"
#include "engine/sdl/Renderer.h"

struct SDL_Renderer;
struct SDL_Surface;

namespace engine {
class Scene;
} // namespace engine

namespace sdl {

// The window's renderer drawing into a surface in memory instead (SDL's software renderer), so the driver's
// screenshots and the tests see exactly what a player would, with no display at all.
class OffscreenRenderer {
public:
    // A canvas-sized surface times scale (1: 540 x 960 pixels). Throws when SDL cannot make the surface.
    explicit OffscreenRenderer(MediaAssets& assets, float scale = 1);
    ~OffscreenRenderer();
    OffscreenRenderer(const OffscreenRenderer&) = delete;
    OffscreenRenderer& operator=(const OffscreenRenderer&) = delete;

    // Lays the scene out afresh, draws it and returns its pixels.
    Bitmap Render(engine::Scene& scene);
    // Draws and writes a PNG; false with the reason in error when the file cannot be written.
    bool RenderToPng(engine::Scene& scene, const std::filesystem::path& path, std::string* error = nullptr);

    Renderer& GetRenderer() { return *renderer_; }
    SDL_Surface* Surface() const { return surface_; }
    // The pixels of the last drawing.
    Bitmap Pixels() const;

private:
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* target_ = nullptr;
    std::unique_ptr<Renderer> renderer_;
};

} // namespace sdl
