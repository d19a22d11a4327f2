/*
 * Paints an affinely transformed picture by walking over target pixels and mapping their centres
 * back into the source. paintTurnedNearest inverts the transform, finds the box the picture spans,
 * narrows each row to the columns that can hit the picture, and steps through the source in 16.16
 * fixed point. Pixels are fetched in chunks into a small buffer, which blendRow then composites
 * with the opacity. A false result is returned before a pixel has been written, so the caller can
 * still paint by other means.
 */
#include "TurnedCopy.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Premultiplied channels two at a time (bits 0-7 and 16-23 of a word), rounded as pixman
// rounds: x * a / 255.
inline uint32_t multiplyPairs(uint32_t pairs, uint32_t factor) {
    // Divides by 255 without a division: 255 * 128 + 128 is 32768, adding its own high byte 128
    // gives 32896, and the shift leaves 128. A 16-bit lane reaches at most 65153 + 254, so nothing
    // carries into the lane above.
    uint32_t t = (pairs & 0x00ff00ffu) * factor + 0x00800080u;
    t = (t + ((t >> 8) & 0x00ff00ffu)) >> 8;
    return t & 0x00ff00ffu;
}

// Clamps each lane at 255. 200 + 100 is 300, which sets bit 8, so 0x100 - 1 = 0xff is ORed in and
// the low byte becomes 255. Without a carry just bit 8 is set, and the mask drops it.
inline uint32_t addPairsSaturated(uint32_t x, uint32_t y) {
    uint32_t t = x + y;
    t |= 0x01000100u - ((t >> 8) & 0x00010001u);
    return t & 0x00ff00ffu;
}

inline uint32_t scalePixel(uint32_t p, uint32_t factor) {
    return multiplyPairs(p, factor) | (multiplyPairs(p >> 8, factor) << 8);
}

// The source is premultiplied, so it is added as it is and the target alone is scaled, by 255
// minus the source alpha.
inline uint32_t over(uint32_t source, uint32_t target) {
    uint32_t inverse = 255 - (source >> 24);
    uint32_t rb = addPairsSaturated(multiplyPairs(target, inverse), source & 0x00ff00ffu);
    uint32_t ag =
        addPairsSaturated(multiplyPairs(target >> 8, inverse), (source >> 8) & 0x00ff00ffu);
    return rb | (ag << 8);
}

constexpr int kChunk = 256;

// Opaque pixels are stored directly and zero pixels are skipped, which gives what over would give
// with less work. The skip tests the whole word, not the alpha: a pixel with zero alpha but some
// colour still adds to the target.
void blendRow(uint32_t* target, const uint32_t* source, int count, uint32_t opacity) {
    for (int i = 0; i < count; ++i) {
        uint32_t pixel = source[i];
        if (opacity != 255) {
            pixel = scalePixel(pixel, opacity);
        }
        const uint32_t alpha = pixel >> 24;
        if (alpha == 255) {
            target[i] = pixel;
        } else if (pixel != 0) {
            target[i] = over(pixel, target[i]);
        }
    }
}

// Narrows [*lo, *hi) to the columns where start + step * (x - x0) lies in [-1, limit + 1]:
// a margin of one pixel, the exact test is made per pixel.
void narrowSpan(double start, double step, double limit, int x0, double* lo, double* hi) {
    // The coordinate hardly changes along this row, so the row is kept or emptied as a whole; the
    // divisions below would blow up with such a step.
    if (std::fabs(step) < 1e-12) {
        if (start < -1 || start > limit + 1) {
            *hi = *lo;
        }
        return;
    }
    double a = (-1 - start) / step + x0;
    double b = (limit + 1 - start) / step + x0;
    if (a > b) {
        std::swap(a, b);
    }
    *lo = std::max(*lo, std::floor(a));
    *hi = std::min(*hi, std::ceil(b));
}

// Fixed 16.16, as pixman samples.
inline int64_t toFixed(double v) {
    return int64_t(std::llround(v * 65536.0));
}

}  // namespace

bool paintTurnedNearest(cairo_surface_t* target, const PixelClip& clip, cairo_surface_t* source,
                        const TurnedCopy& copy) {
    if (cairo_surface_get_type(target) != CAIRO_SURFACE_TYPE_IMAGE ||
        cairo_surface_get_type(source) != CAIRO_SURFACE_TYPE_IMAGE ||
        cairo_image_surface_get_format(target) != CAIRO_FORMAT_ARGB32) {
        return false;
    }
    cairo_format_t sourceFormat = cairo_image_surface_get_format(source);
    if (sourceFormat != CAIRO_FORMAT_ARGB32 && sourceFormat != CAIRO_FORMAT_RGB24) {
        return false;
    }
    double det = copy.xx * copy.yy - copy.xy * copy.yx;
    // Written as a negated comparison so that a NaN determinant is refused too.
    if (!(std::fabs(det) >= 1e-12)) {
        return false;
    }
    // Target to source: the inverse transform.
    const double ixx = copy.yy / det, ixy = -copy.xy / det, iyx = -copy.yx / det;
    const double iyy = copy.xx / det;
    const double ix0 = -(ixx * copy.x0 + ixy * copy.y0);
    const double iy0 = -(iyx * copy.x0 + iyy * copy.y0);
    // One sum is enough for the four coefficients, since an infinite or NaN term makes the sum
    // non-finite.
    if (!std::isfinite(ix0) || !std::isfinite(iy0) || !std::isfinite(ixx + ixy + iyx + iyy)) {
        return false;
    }

    const int sourceWidth = cairo_image_surface_get_width(source);
    const int sourceHeight = cairo_image_surface_get_height(source);
    const int targetWidth = cairo_image_surface_get_width(target);
    const int targetHeight = cairo_image_surface_get_height(target);

    // The target pixels the picture's corners span, inside the clip and the surface.
    double minX = 1e300, maxX = -1e300, minY = 1e300, maxY = -1e300;
    // Bit 0 of the counter picks the right edge and bit 1 the bottom edge, so 0 to 3 visit all
    // four corners.
    for (int corner = 0; corner < 4; ++corner) {
        double sx = (corner & 1) ? sourceWidth : 0;
        double sy = (corner & 2) ? sourceHeight : 0;
        double tx = copy.xx * sx + copy.xy * sy + copy.x0;
        double ty = copy.yx * sx + copy.yy * sy + copy.y0;
        minX = std::min(minX, tx);
        maxX = std::max(maxX, tx);
        minY = std::min(minY, ty);
        maxY = std::max(maxY, ty);
    }
    // The clamps to 1e9 come before the casts because converting a double outside the range of int
    // is undefined.
    int x0 = std::max({clip.x, 0, int(std::max(-1e9, std::floor(minX)))});
    int x1 = std::min({clip.x + clip.width, targetWidth, int(std::min(1e9, std::ceil(maxX)))});
    int y0 = std::max({clip.y, 0, int(std::max(-1e9, std::floor(minY)))});
    int y1 = std::min({clip.y + clip.height, targetHeight, int(std::min(1e9, std::ceil(maxY)))});
    // Nothing visible counts as painted, so the caller has no reason to fall back to another way.
    if (x0 >= x1 || y0 >= y1) {
        return true;
    }

    cairo_surface_flush(target);
    cairo_surface_flush(source);
    unsigned char* targetData = cairo_image_surface_get_data(target);
    const unsigned char* sourceData = cairo_image_surface_get_data(source);
    if (!targetData || !sourceData) {
        return false;
    }
    const int targetStride = cairo_image_surface_get_stride(target);
    const int sourceStride = cairo_image_surface_get_stride(source);
    // Cairo leaves the top byte of RGB24 pixels undefined, so it is forced to full alpha before
    // blending.
    const uint32_t opaqueBits = sourceFormat == CAIRO_FORMAT_RGB24 ? 0xff000000u : 0;
    const uint32_t opacity = copy.opacity;
    // Moving one target pixel to the right moves the source position by (ixx, iyx).
    const int64_t stepU = toFixed(ixx);
    const int64_t stepV = toFixed(iyx);

    for (int y = y0; y < y1; ++y) {
        // The first pixel centre of the row in source space.
        double u = ixx * (x0 + 0.5) + ixy * (y + 0.5) + ix0;
        double v = iyx * (x0 + 0.5) + iyy * (y + 0.5) + iy0;
        double lo = x0, hi = x1;
        narrowSpan(u, ixx, sourceWidth, x0, &lo, &hi);
        narrowSpan(v, iyx, sourceHeight, x0, &lo, &hi);
        if (lo >= hi) {
            continue;
        }
        const int first = int(lo), last = int(hi);
        // pixman takes the pixel whose centre is nearest, ties to the lower one.
        int64_t fu = toFixed(u) - 1 + stepU * (first - x0);
        // Subtracting 1 here and above is what sends ties down: a coordinate of 3.0 becomes
        // 196607, and 196607 >> 16 is 2, not 3.
        int64_t fv = toFixed(v) - 1 + stepV * (first - x0);
        auto* row = reinterpret_cast<uint32_t*>(targetData + int64_t(y) * targetStride);
        // Fetch, then blend: the fetch loop does not branch on what it loads, so the loads of
        // a cold picture overlap instead of waiting one by one.
        uint32_t fetched[kChunk];
        // fu and fv run on from one chunk to the next, so a span of 600 pixels goes as 256, 256
        // and 88 without a new start position.
        for (int start = first; start < last; start += kChunk) {
            const int count = std::min(kChunk, last - start);
            for (int i = 0; i < count; ++i, fu += stepU, fv += stepV) {
                const int64_t sx = fu >> 16;
                const int64_t sy = fv >> 16;
                // As unsigned numbers, negative coordinates become huge, so one comparison checks
                // both ends. This test guards the read below, because narrowSpan leaves a margin
                // around the picture.
                const bool inside =
                    uint64_t(sx) < uint64_t(sourceWidth) && uint64_t(sy) < uint64_t(sourceHeight);
                fetched[i] =
                    inside ? reinterpret_cast<const uint32_t*>(sourceData + sy * sourceStride)[sx] |
                                 opaqueBits
                           : 0;
            }
            blendRow(row + start, fetched, count, opacity);
        }
    }
    // Cairo must be told of pixels written directly into its memory. The whole box is reported,
    // though rows may have painted less of it.
    cairo_surface_mark_dirty_rectangle(target, x0, y0, x1 - x0, y1 - y0);
    return true;
}

}  // namespace engine
