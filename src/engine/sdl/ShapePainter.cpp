/*
 * Paints masks by sampling a signed distance once per pixel centre. Paint skips pixels outside the
 * radial sweep and turns the distance of the rest into alpha through the function Body or Outline
 * hands it. One rounded-rectangle formula serves all the shapes, because they differ only in the
 * radius EffectiveRadius gives them.
 */
#include "engine/sdl/ShapePainter.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace sdl {
namespace {

// Signed distance from a pixel centre to the edge of a rounded rectangle (negative inside).
float Distance(float px, float py, float w, float h, float r) {
    float qx = std::abs(px - w / 2) - (w / 2 - r);
    float qy = std::abs(py - h / 2) - (h / 2 - r);
    float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
    return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0f) - r;
}

// A ramp one pixel wide centred on the edge: d = 0 gives 0.5, half a pixel inside gives 1 and half
// a pixel outside gives 0.
float Coverage(float d) { return std::clamp(0.5f - d, 0.0f, 1.0f); }

bool InSweep(const ShapePainter::Request& s, float px, float py) {
    if (!s.radial || s.amount >= 1) return true;
    if (s.amount <= 0) return false;
    float dx = px - static_cast<float>(s.width) / 2, dy = py - static_cast<float>(s.height) / 2;
    constexpr float tau = 2 * std::numbers::pi_v<float>;
    float a = std::atan2(dx, -dy); // 0 at twelve o'clock, growing clockwise on screen
    if (a < 0) a += tau;
    if (s.anticlockwise) a = tau - a;
    return a <= s.amount * tau;
}

template <class F>
Bitmap Paint(const ShapePainter::Request& s, F coverage) {
    Bitmap out(s.width, s.height);
    float w = static_cast<float>(s.width), h = static_cast<float>(s.height);
    float r = ShapePainter::EffectiveRadius(s);
    for (int y = 0; y < s.height; ++y) {
        for (int x = 0; x < s.width; ++x) {
            float px = static_cast<float>(x) + 0.5f, py = static_cast<float>(y) + 0.5f;
            if (!InSweep(s, px, py)) continue;
            float c = coverage(Distance(px, py, w, h, r));
            if (c <= 0) continue;
            uint8_t* p = out.Pixel(x, y);
            p[0] = p[1] = p[2] = 255;
            p[3] = static_cast<uint8_t>(c * 255 + 0.5f);
        }
    }
    return out;
}

} // namespace

float ShapePainter::EffectiveRadius(const Request& s) {
    float half = static_cast<float>(std::min(s.width, s.height)) / 2;
    switch (s.shape) {
    case engine::ImageShape::Circle:
        return half;
    case engine::ImageShape::Rounded:
        return std::clamp(s.radius, 0.0f, half);
    case engine::ImageShape::Rectangle:
        break;
    }
    return 0;
}

Bitmap ShapePainter::Body(const Request& s) {
    return Paint(s, [](float d) { return Coverage(d); });
}

Bitmap ShapePainter::Outline(const Request& s) {
    float t = std::max(s.outline, 0.0f);
    // Taking away the shape shrunk by t leaves the band: with t = 2, d = -1 gives 1 - 0 = 1 and d
    // = -3 gives 1 - 1 = 0.
    return Paint(s, [t](float d) { return Coverage(d) - Coverage(d + t); });
}

} // namespace sdl
