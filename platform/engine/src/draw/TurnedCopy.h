#pragma once

#include <cstdint>

typedef struct _cairo_surface cairo_surface_t;

namespace engine {

// Paints a turned picture the way cairo paints it with the nearest filter and the OVER
// operator (pixel centres sampled, transparent outside the picture, pixman's rounding), but
// only over the pixels the picture covers: cairo's general path fetches and blends the whole
// bounding box. The caller handles what this does not (see paintTurnedNearest).
struct TurnedCopy {
    // Source pixels to target pixels: x' = xx*x + xy*y + x0, y' = yx*x + yy*y + y0.
    double xx, yx, xy, yy, x0, y0;
    uint8_t opacity;
};

// A box of target pixels, origin top-left.
struct PixelClip {
    int x, y, width, height;
};

// True when it could paint: the target is ARGB32, the source ARGB32 or RGB24, both image
// surfaces, and the transform invertible. Draws only inside the clip; the target is flushed
// before and marked dirty after.
bool paintTurnedNearest(cairo_surface_t* target, const PixelClip& clip, cairo_surface_t* source,
                        const TurnedCopy& copy);

}  // namespace engine
