#pragma once
#include "engine/Image.h"
#include "engine/sdl/Bitmap.h"

namespace sdl {

// Draws the procedural shapes an Image shows when it has no picture (rectangles, rounded cards, circles, their
// outlines and radial fills) as white anti-aliased masks, so one cached mask serves every colour.
class ShapePainter {
public:
    struct Request {
        engine::ImageShape shape = engine::ImageShape::Rectangle;
        int width = 0;
        int height = 0;
        float radius = 0;  // pixels, for rounded rectangles
        float outline = 0; // pixels, 0 for none
        // A radial fill shows the part swept clockwise from twelve o'clock (anticlockwise when asked).
        bool radial = false;
        float amount = 1;
        bool anticlockwise = false;
    };

    // The shape's area.
    static Bitmap Body(const Request& request);
    // The band of outline width just inside the shape's edge.
    static Bitmap Outline(const Request& request);
    // Corner radius in pixels the shape really has (circles are fully rounded, rectangles not at all).
    static float EffectiveRadius(const Request& request);
};

} // namespace sdl
