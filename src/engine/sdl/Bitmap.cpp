/*
 * Composites and resizes images stored as four bytes per pixel, colour then straight alpha. Blend
 * and BlendMask clip the source to this bitmap and pass each remaining pixel to Over, so a source
 * may lie partly or wholly outside. Scaled averages areas into a new bitmap and leaves this one
 * unchanged.
 */
#include "engine/sdl/Bitmap.h"

#include <algorithm>
#include <cmath>

namespace sdl {
namespace {

// Adding 0.5 rounds to nearest: 0.5 becomes 128. The clamp keeps the cast within a byte.
uint8_t ToByte(float v) { return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

// Straight-alpha "source over destination" for one pixel, colours and alpha in 0..255.
void Over(uint8_t* d, unsigned r, unsigned g, unsigned b, unsigned a) {
    if (a == 0) return;
    if (a == 255 || d[3] == 0) {
        d[0] = static_cast<uint8_t>(r);
        d[1] = static_cast<uint8_t>(g);
        d[2] = static_cast<uint8_t>(b);
        d[3] = static_cast<uint8_t>(a);
        return;
    }
    // The share of the destination still visible. With a = 128 over an opaque pixel, da is 127 and
    // oa 255, so red 255 over 0 gives 128. As a is not 0 here, oa never is either.
    unsigned da = d[3] * (255 - a) / 255;
    unsigned oa = a + da;
    d[0] = static_cast<uint8_t>((r * a + d[0] * da) / oa);
    d[1] = static_cast<uint8_t>((g * a + d[1] * da) / oa);
    d[2] = static_cast<uint8_t>((b * a + d[2] * da) / oa);
    d[3] = static_cast<uint8_t>(oa);
}

} // namespace

// Negative sizes become 0, and the pixels start fully transparent.
Bitmap::Bitmap(int width, int height)
    : width_(std::max(0, width)),
      height_(std::max(0, height)),
      pixels_(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * 4, 0) {}

void Bitmap::Blend(const Bitmap& src, int x, int y) {
    // With x = -3 the loop starts at column 0 and reads source column 3. Without overlap the end
    // is not past the start and nothing is drawn.
    int x0 = std::max(0, x), y0 = std::max(0, y);
    int x1 = std::min(width_, x + src.width_), y1 = std::min(height_, y + src.height_);
    for (int py = y0; py < y1; ++py) {
        for (int px = x0; px < x1; ++px) {
            const uint8_t* s = src.Pixel(px - x, py - y);
            Over(Pixel(px, py), s[0], s[1], s[2], s[3]);
        }
    }
}

void Bitmap::BlendMask(const uint8_t* mask, int width, int height, int pitch, int x, int y, engine::Color color) {
    unsigned r = ToByte(color.r), g = ToByte(color.g), b = ToByte(color.b), a = ToByte(color.a);
    int x0 = std::max(0, x), y0 = std::max(0, y);
    int x1 = std::min(width_, x + width), y1 = std::min(height_, y + height);
    for (int py = y0; py < y1; ++py) {
        // pitch is the byte distance between mask rows, which may differ from width.
        const uint8_t* row = mask + static_cast<std::ptrdiff_t>(py - y) * pitch;
        for (int px = x0; px < x1; ++px) {
            unsigned coverage = row[px - x];
            // Coverage scales the colour's alpha: 128 with alpha 128 gives 64.
            if (coverage) Over(Pixel(px, py), r, g, b, coverage * a / 255);
        }
    }
}

Bitmap Bitmap::Scaled(int width, int height) const {
    Bitmap out(width, height);
    // Returning early also keeps a zero width or height out of the divisions below.
    if (Empty() || out.Empty()) return out;
    double sx = static_cast<double>(width_) / width, sy = static_cast<double>(height_) / height;
    for (int oy = 0; oy < height; ++oy) {
        double fy0 = oy * sy, fy1 = (oy + 1) * sy;
        for (int ox = 0; ox < width; ++ox) {
            double fx0 = ox * sx, fx1 = (ox + 1) * sx;
            // Premultiplied sums over the source area this output pixel covers; when enlarging, the area is
            // under one source pixel and this falls back to picking it.
            double acc[4] = {0, 0, 0, 0}, total = 0;
            for (int iy = static_cast<int>(fy0); iy < std::min(height_, static_cast<int>(std::ceil(fy1))); ++iy) {
                // The part of source row iy inside the area. Shrinking 3 rows to 2 makes sy 1.5,
                // so output row 0 takes row 0 whole and half of row 1.
                double wy = std::min<double>(iy + 1, fy1) - std::max<double>(iy, fy0);
                if (wy <= 0) continue;
                for (int ix = static_cast<int>(fx0); ix < std::min(width_, static_cast<int>(std::ceil(fx1))); ++ix) {
                    double wx = std::min<double>(ix + 1, fx1) - std::max<double>(ix, fx0);
                    if (wx <= 0) continue;
                    double w = wx * wy;
                    const uint8_t* p = Pixel(ix, iy);
                    double a = p[3] * w;
                    // Weighting colour by alpha stops transparent pixels from tinting the result:
                    // half opaque red and half clear black stays red 255, with alpha 128.
                    acc[0] += p[0] * a;
                    acc[1] += p[1] * a;
                    acc[2] += p[2] * a;
                    acc[3] += a;
                    total += w;
                }
            }
            uint8_t* d = out.Pixel(ox, oy);
            // Where the whole area is transparent there is no colour to divide out, and the pixel
            // keeps its initial zeros.
            if (acc[3] > 0) {
                for (int c = 0; c < 3; ++c) d[c] = static_cast<uint8_t>(std::clamp(acc[c] / acc[3], 0.0, 255.0) + 0.5);
                d[3] = static_cast<uint8_t>(std::clamp(acc[3] / total, 0.0, 255.0) + 0.5);
            }
        }
    }
    return out;
}

} // namespace sdl
