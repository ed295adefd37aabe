#pragma once
#include <cstdint>
#include <vector>

#include "engine/Vec2.h"

namespace sdl {

// A straight-alpha RGBA picture in memory: what the text, emoji and shape painters produce and what textures
// and PNG files are made from, so every one of them can be checked without a display.
class Bitmap {
public:
    Bitmap() = default;
    // A transparent picture.
    Bitmap(int width, int height);

    int Width() const { return width_; }
    int Height() const { return height_; }
    bool Empty() const { return width_ == 0 || height_ == 0; }
    uint8_t* Pixel(int x, int y) { return &pixels_[(static_cast<std::size_t>(y) * width_ + x) * 4]; }
    const uint8_t* Pixel(int x, int y) const { return &pixels_[(static_cast<std::size_t>(y) * width_ + x) * 4]; }
    uint8_t* Data() { return pixels_.data(); }
    const uint8_t* Data() const { return pixels_.data(); }
    int Pitch() const { return width_ * 4; }

    // Draws an RGBA picture over this one with its top-left corner at (x, y), clipped to this picture.
    void Blend(const Bitmap& src, int x, int y);
    // Draws a coverage mask (one byte a pixel) in a colour over this picture.
    void BlendMask(const uint8_t* mask, int width, int height, int pitch, int x, int y, engine::Color color);
    // The picture resampled to a new size by area averaging (weighted by alpha, so edges keep no dark fringe).
    Bitmap Scaled(int width, int height) const;

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<uint8_t> pixels_;
};

} // namespace sdl
