/*
 * Paints textures, surfaces and filled rectangles onto a Cairo surface. Callers work in a space
 * whose y axis points up, while surface rows count down from the top, so each draw puts _view,
 * which flips y, in front of the node's transform. Pictures additionally go through
 * pixelsToLocal() and end in paintPixels(), which chooses filter and opacity handling. Draws set
 * the context's matrix afresh, so they do not depend on what the previous one left. Clips nest on
 * Cairo's save stack, and each pushClipRect() needs its popClip().
 */
#include "engine/Renderer.h"

#include <cairo.h>

#include <cmath>

#include "engine/Texture2D.h"

namespace engine {

namespace {

constexpr float kEpsilon = 1e-4f;

// Accepts a and d of either sign, so mirrored pictures count as unscaled. A quarter turn does not,
// since its scale sits in b and c.
bool isUnitScale(const AffineTransform& t) {
    return std::fabs(std::fabs(t.a) - 1) < kEpsilon && std::fabs(std::fabs(t.d) - 1) < kEpsilon &&
           std::fabs(t.b) < kEpsilon && std::fabs(t.c) < kEpsilon;
}

// Compares the determinant with zero. Cairo puts a context into a lasting error state when given a
// singular matrix, and later drawing would be ignored. The products are taken in double so that
// they are not rounded to float first.
bool isInvertible(const AffineTransform& t) {
    return std::fabs(double(t.a) * t.d - double(t.b) * t.c) > 1e-12;
}

void setMatrix(cairo_t* cr, const AffineTransform& t) {
    cairo_matrix_t m;
    cairo_matrix_init(&m, t.a, t.b, t.c, t.d, t.tx, t.ty);
    cairo_set_matrix(cr, &m);
}

// Maps the pixels of srcRect (rows from the top) onto the local rectangle (0, 0, size),
// whose y axis points up.
AffineTransform pixelsToLocal(const Rect& srcRect, const Size& size, bool flippedX,
                              bool flippedY) {
    // Divides by the source size, so callers must have ruled out empty rectangles.
    float sx = size.width / srcRect.size.width;
    float sy = -size.height / srcRect.size.height;
    float ox = 0;
    float oy = size.height;
    // A flip negates the scale and moves the origin to the opposite edge, so the picture stays
    // within the same local rectangle.
    if (flippedX) {
        sx = -sx;
        ox = size.width;
    }
    if (flippedY) {
        sy = -sy;
        oy = 0;
    }
    // For a source of 50x40 at (10, 20) and a size of 100x80, the scales are 2 and -2 and the
    // shifts -20 and 120. Pixel (10, 20) lands on (0, 80), the top left, and pixel (60, 60) on
    // (100, 0), the bottom right.
    return {sx, 0, 0, sy, ox - sx * srcRect.origin.x, oy - sy * srcRect.origin.y};
}

}  // namespace

// Takes its own reference on the target, so the caller may drop its own while the renderer lives.
Renderer::Renderer(cairo_surface_t* target)
    : _target(cairo_surface_reference(target)), _cr(cairo_create(target)) {
    // Turns y into height - y: on a surface 600 high, 0 maps to 600 and 600 to 0.
    _view = AffineTransform{1, 0, 0, -1, 0, float(pixelsHigh())};
}

Renderer::~Renderer() {
    while (_clipDepth > 0) popClip();
    cairo_destroy(_cr);
    cairo_surface_destroy(_target);
}

int Renderer::pixelsWide() const { return cairo_image_surface_get_width(_target); }

int Renderer::pixelsHigh() const { return cairo_image_surface_get_height(_target); }

// SOURCE replaces the pixels, alpha included, so clearing to a transparent colour really empties
// them; blending would leave them as they were. A clip that is active still limits the area. Save
// and restore keep the operator and matrix from leaking into later draws.
void Renderer::clear(const Color4B& color) {
    cairo_save(_cr);
    cairo_identity_matrix(_cr);
    cairo_set_operator(_cr, CAIRO_OPERATOR_SOURCE);
    cairo_set_source_rgba(_cr, color.r / 255.0, color.g / 255.0, color.b / 255.0,
                          color.a / 255.0);
    cairo_paint(_cr);
    cairo_restore(_cr);
}

// Returns false for a collapsed transform and leaves the matrix untouched; callers then skip the
// draw.
bool Renderer::applyTransform(const AffineTransform& designToSurface) {
    if (!isInvertible(designToSurface)) return false;
    setMatrix(_cr, designToSurface);
    return true;
}

// Paints srcRect of the source, with the transform given from source pixels to surface pixels. It
// is taken by value because snapping adjusts it.
void Renderer::paintPixels(cairo_pattern_t* source, const Rect& srcRect,
                           AffineTransform pixelsToSurface, uint8_t opacity) {
    // Unscaled, unrotated pictures (flips included) are snapped to whole pixels: a plain
    // copy, no filtering.
    cairo_filter_t filter = CAIRO_FILTER_BILINEAR;
    if (isUnitScale(pixelsToSurface)) {
        // A shift of 10.4 becomes 10, so source and target pixels coincide and the cheap filter
        // loses nothing.
        pixelsToSurface.tx = std::round(pixelsToSurface.tx);
        pixelsToSurface.ty = std::round(pixelsToSurface.ty);
        filter = CAIRO_FILTER_FAST;
    }
    if (!applyTransform(pixelsToSurface)) return;
    // The filter is stored in the pattern, and a texture's pattern may be used by many draws, so
    // it is set each time.
    cairo_pattern_set_filter(source, filter);
    // Cairo fixes a source to the matrix in force at this call, so the transform must already be
    // set.
    cairo_set_source(_cr, source);
    cairo_rectangle(_cr, srcRect.origin.x, srcRect.origin.y, srcRect.size.width,
                    srcRect.size.height);
    // A fill has no alpha parameter. For other opacities the rectangle becomes a clip and the
    // whole source is painted through it with alpha, 128 giving about 0.5; save and restore keep
    // that clip from outlasting the draw.
    if (opacity == 255) {
        cairo_fill(_cr);
    } else {
        cairo_save(_cr);
        cairo_clip(_cr);
        cairo_paint_with_alpha(_cr, opacity / 255.0);
        cairo_restore(_cr);
    }
    ++_drawCount;
}

// Draws part of a texture, scaled to size, with the local origin at its bottom left corner. The
// matrix product reads from the right: pixels to local space, then to the world, then through
// _view to the surface.
void Renderer::drawTexture(Texture2D* texture, const Rect& textureRectPixels, const Size& size,
                           const AffineTransform& nodeToWorld, uint8_t opacity,
                           const Color3B& tint, bool flippedX, bool flippedY) {
    if (!texture || opacity == 0 || textureRectPixels.size.width <= 0 ||
        textureRectPixels.size.height <= 0 || size.width <= 0 || size.height <= 0) {
        return;
    }
    AffineTransform toLocal = pixelsToLocal(textureRectPixels, size, flippedX, flippedY);
    if (tint == Color3B::WHITE) {
        paintPixels(texture->getPattern(), textureRectPixels, _view * nodeToWorld * toLocal,
                    opacity);
        return;
    }
    cairo_surface_t* tinted = texture->getTintedSurface(textureRectPixels, tint);
    if (!tinted) return;
    // The tinted copy starts at the rectangle's origin.
    AffineTransform fromCopy =
        AffineTransform::translation(textureRectPixels.origin.x, textureRectPixels.origin.y);
    cairo_pattern_t* pattern = cairo_pattern_create_for_surface(tinted);
    // The copy's pixel (0, 0) stands for the rectangle's origin, say (64, 32). fromCopy adds that
    // back, so toLocal, which expects texture coordinates, can be used unchanged.
    paintPixels(pattern, Rect(0, 0, textureRectPixels.size.width, textureRectPixels.size.height),
                _view * nodeToWorld * toLocal * fromCopy, opacity);
    cairo_pattern_destroy(pattern);
}

void Renderer::drawSurface(cairo_surface_t* surface, const Size& size,
                           const AffineTransform& nodeToWorld, uint8_t opacity) {
    if (!surface || opacity == 0 || size.width <= 0 || size.height <= 0) return;
    int w = cairo_image_surface_get_width(surface);
    int h = cairo_image_surface_get_height(surface);
    if (w <= 0 || h <= 0) return;
    Rect all(0, 0, float(w), float(h));
    cairo_pattern_t* pattern = cairo_pattern_create_for_surface(surface);
    // The whole surface is stretched to size; when size equals its pixel size, the scale comes
    // only from nodeToWorld.
    paintPixels(pattern, all, _view * nodeToWorld * pixelsToLocal(all, size, false, false),
                opacity);
    cairo_pattern_destroy(pattern);
}

// Unlike unscaled pictures, the rectangle is not snapped to whole pixels, so fractional edges come
// out blended.
void Renderer::fillRect(const Rect& localRect, const AffineTransform& nodeToWorld,
                        const Color4B& color) {
    if (color.a == 0 || localRect.size.width <= 0 || localRect.size.height <= 0) return;
    if (!applyTransform(_view * nodeToWorld)) return;
    cairo_set_source_rgba(_cr, color.r / 255.0, color.g / 255.0, color.b / 255.0,
                          color.a / 255.0);
    cairo_rectangle(_cr, localRect.origin.x, localRect.origin.y, localRect.size.width,
                    localRect.size.height);
    cairo_fill(_cr);
    ++_drawCount;
}

void Renderer::pushClipRect(const Rect& localRect, const AffineTransform& nodeToWorld) {
    // Saved and counted before the rectangle is examined, so an empty one needs a popClip() just
    // like any other.
    cairo_save(_cr);
    ++_clipDepth;
    AffineTransform t = _view * nodeToWorld;
    if (!isInvertible(t) || localRect.size.width <= 0 || localRect.size.height <= 0) {
        // Nothing of a collapsed rectangle shows.
        cairo_identity_matrix(_cr);
        cairo_rectangle(_cr, 0, 0, 0, 0);
    } else {
        setMatrix(_cr, t);
        cairo_rectangle(_cr, localRect.origin.x, localRect.origin.y, localRect.size.width,
                        localRect.size.height);
    }
    // Cairo intersects the new clip with the current one, so a nested clip can only narrow the
    // visible area.
    cairo_clip(_cr);
}

void Renderer::popClip() {
    // A surplus pop is ignored; a restore without a matching save would put the Cairo context into
    // an error state.
    if (_clipDepth == 0) return;
    --_clipDepth;
    cairo_restore(_cr);
}

void Renderer::flush() { cairo_surface_flush(_target); }

}  // namespace engine
