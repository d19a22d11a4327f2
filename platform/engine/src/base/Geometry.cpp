/*
 * Defines the shared geometry and color constants and the less trivial rectangle and affine
 * operations. The inverse and rotation formulas follow the convention x' = a*x + c*y + tx and y' =
 * b*x + d*y + ty, so the order of the fields matters when a transform is written out by hand.
 */
#include "engine/base/Geometry.h"

#include <algorithm>

namespace engine {

const Vec2 Vec2::ZERO(0, 0);
const Vec2 Vec2::ANCHOR_MIDDLE(0.5f, 0.5f);
const Vec2 Vec2::ANCHOR_BOTTOM_LEFT(0, 0);
const Vec2 Vec2::ANCHOR_MIDDLE_BOTTOM(0.5f, 0);
const Vec2 Vec2::ANCHOR_MIDDLE_TOP(0.5f, 1);
const Vec2 Vec2::ANCHOR_TOP_LEFT(0, 1);

const Size Size::ZERO(0, 0);
const Rect Rect::ZERO(0, 0, 0, 0);

const AffineTransform AffineTransform::IDENTITY{};

const Color3B Color3B::WHITE(255, 255, 255);
const Color3B Color3B::BLACK(0, 0, 0);
const Color3B Color3B::RED(255, 0, 0);
const Color3B Color3B::GREEN(0, 255, 0);
const Color3B Color3B::BLUE(0, 0, 255);
const Color3B Color3B::YELLOW(255, 255, 0);
const Color3B Color3B::GRAY(166, 166, 166);
const Color3B Color3B::ORANGE(255, 127, 0);
const Color3B Color3B::MAGENTA(255, 0, 255);

const Color4B Color4B::WHITE(255, 255, 255, 255);
const Color4B Color4B::BLACK(0, 0, 0, 255);
const Color4B Color4B::RED(255, 0, 0, 255);
const Color4B Color4B::GREEN(0, 255, 0, 255);
const Color4B Color4B::BLUE(0, 0, 255, 255);

// Covers both rectangles and the gap between them: (0, 0, 2, 2) with (5, 5, 1, 1) gives (0, 0, 6,
// 6). A rectangle of zero size still counts as a point and can stretch the result.
Rect Rect::unionWithRect(const Rect& r) const {
    float minX = std::min(getMinX(), r.getMinX());
    float minY = std::min(getMinY(), r.getMinY());
    float maxX = std::max(getMaxX(), r.getMaxX());
    float maxY = std::max(getMaxY(), r.getMaxY());
    return Rect(minX, minY, maxX - minX, maxY - minY);
}

// The result is the axis-aligned box around the transformed rectangle. All four corners are needed
// because a rotation can make any of them the extreme one; a unit square turned by 45 degrees
// gives a box about 1.414 wide.
Rect AffineTransform::apply(const Rect& r) const {
    Vec2 corners[4] = {apply(Vec2(r.getMinX(), r.getMinY())), apply(Vec2(r.getMaxX(), r.getMinY())),
                       apply(Vec2(r.getMinX(), r.getMaxY())),
                       apply(Vec2(r.getMaxX(), r.getMaxY()))};
    float minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
    for (const Vec2& p : corners) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    return Rect(minX, minY, maxX - minX, maxY - minY);
}

AffineTransform AffineTransform::inverse() const {
    float det = a * d - b * c;
    // A transform that flattens the plane, such as a scale of 0, has no inverse; callers get the
    // identity instead of a division by zero.
    if (det == 0)
        return IDENTITY;
    float inv = 1.0f / det;
    AffineTransform r;
    r.a = d * inv;
    r.b = -b * inv;
    r.c = -c * inv;
    r.d = a * inv;
    r.tx = (c * ty - d * tx) * inv;
    r.ty = (b * tx - a * ty) * inv;
    return r;
}

AffineTransform AffineTransform::rotationClockwise(float degrees) {
    // Clockwise in a y-up space: (1, 0) turns towards (0, -1).
    double radians = degrees * M_PI / 180.0;
    float cs = static_cast<float>(std::cos(radians));
    float sn = static_cast<float>(std::sin(radians));
    // Exact quarter turns keep integer coordinates integer.
    if (std::fabs(cs) < 1e-7f)
        cs = 0;
    if (std::fabs(sn) < 1e-7f)
        sn = 0;
    // For 90 degrees this is {0, -1, 1, 0}, which takes (3, 2) to (2, -3).
    return {cs, -sn, sn, cs, 0, 0};
}

}  // namespace engine
