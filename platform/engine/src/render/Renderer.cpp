#include "engine/render/Renderer.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>

#include "engine/render/Texture2D.h"

namespace engine {

namespace {

constexpr float EPSILON = 1e-4f;

// Scaled pictures up to this size are kept ready-made; larger ones are filtered each time.
constexpr int MAX_KEPT_PIXELS = 1024 * 1024;

bool isAxisAligned(const AffineTransform& t) {
    return std::fabs(t.b) < EPSILON && std::fabs(t.c) < EPSILON;
}

bool isInvertible(const AffineTransform& t) {
    return std::fabs(double(t.a) * t.d - double(t.b) * t.c) > 1e-12;
}

void setMatrix(cairo_t* cr, const AffineTransform& t) {
    cairo_matrix_t m;
    cairo_matrix_init(&m, t.a, t.b, t.c, t.d, t.tx, t.ty);
    cairo_set_matrix(cr, &m);
}

// The surface pixels the rectangle covers under an axis-aligned transform, edges rounded.
Renderer::PixelBox deviceBox(const AffineTransform& t, const Rect& r) {
    Vec2 a = t.apply(r.origin);
    Vec2 b = t.apply(Vec2(r.getMaxX(), r.getMaxY()));
    int x0 = int(std::lround(std::min(a.x, b.x)));
    int x1 = int(std::lround(std::max(a.x, b.x)));
    int y0 = int(std::lround(std::min(a.y, b.y)));
    int y1 = int(std::lround(std::max(a.y, b.y)));
    return {x0, y0, x1 - x0, y1 - y0};
}

// Maps the pixels of srcRect (rows from the top) onto the local rectangle (0, 0, size),
// whose y axis points up.
AffineTransform pixelsToLocal(const Rect& srcRect, const Size& size, bool flippedX, bool flippedY) {
    float sx = size.width / srcRect.size.width;
    float sy = -size.height / srcRect.size.height;
    float ox = 0;
    float oy = size.height;
    if (flippedX) {
        sx = -sx;
        ox = size.width;
    }
    if (flippedY) {
        sy = -sy;
        oy = 0;
    }
    return {sx, 0, 0, sy, ox - sx * srcRect.origin.x, oy - sy * srcRect.origin.y};
}

void clipToBox(cairo_t* cr, const Renderer::PixelBox& box) {
    cairo_identity_matrix(cr);
    cairo_rectangle(cr, box.x, box.y, box.width, box.height);
    cairo_clip(cr);
}

}  // namespace

Renderer::Renderer(cairo_surface_t* target)
    : _target(cairo_surface_reference(target)), _cr(cairo_create(target)) {
    _view = AffineTransform{1, 0, 0, -1, 0, float(pixelsHigh())};
}

Renderer::~Renderer() {
    while (_clipDepth > 0) {
        popClip();
    }
    settleClear();
    cairo_destroy(_cr);
    cairo_surface_destroy(_target);
}

int Renderer::pixelsWide() const {
    return cairo_image_surface_get_width(_target);
}

int Renderer::pixelsHigh() const {
    return cairo_image_surface_get_height(_target);
}

void Renderer::clear(const Color4B& color) {
    _clearPending = true;
    _clearColor = color;
}

void Renderer::settleClear() {
    if (!_clearPending) {
        return;
    }
    _clearPending = false;
    const Color4B& color = _clearColor;
    cairo_save(_cr);
    cairo_identity_matrix(_cr);
    cairo_set_operator(_cr, CAIRO_OPERATOR_SOURCE);
    cairo_set_source_rgba(_cr, color.r / 255.0, color.g / 255.0, color.b / 255.0, color.a / 255.0);
    cairo_paint(_cr);
    cairo_restore(_cr);
}

bool Renderer::applyTransform(const AffineTransform& designToSurface) {
    if (!isInvertible(designToSurface)) {
        return false;
    }
    setMatrix(_cr, designToSurface);
    return true;
}

bool Renderer::coversSurface(const PixelBox& box) const {
    return _clipDepth == 0 && box.x <= 0 && box.y <= 0 && box.x + box.width >= pixelsWide() &&
           box.y + box.height >= pixelsHigh();
}

void Renderer::blit(cairo_surface_t* source, int originX, int originY, const PixelBox& box,
                    uint8_t opacity, bool opaque) {
    // Only where the source really has pixels: beyond its edges it would copy transparency.
    bool replaces = opaque && opacity == 255 && originX <= box.x && originY <= box.y &&
                    box.x + box.width <= originX + cairo_image_surface_get_width(source) &&
                    box.y + box.height <= originY + cairo_image_surface_get_height(source);
    if (replaces && coversSurface(box)) {
        _clearPending = false;  // every pixel is about to be replaced
    }
    settleClear();
    cairo_identity_matrix(_cr);
    if (replaces) {
        cairo_set_source_surface(_cr, source, originX, originY);
        cairo_pattern_set_filter(cairo_get_source(_cr), CAIRO_FILTER_FAST);
        cairo_set_operator(_cr, CAIRO_OPERATOR_SOURCE);
        cairo_rectangle(_cr, box.x, box.y, box.width, box.height);
        cairo_fill(_cr);
        cairo_set_operator(_cr, CAIRO_OPERATOR_OVER);
        ++_drawCount;
        return;
    }
    cairo_set_source_surface(_cr, source, originX, originY);
    cairo_pattern_set_filter(cairo_get_source(_cr), CAIRO_FILTER_FAST);
    bool whole = originX == box.x && originY == box.y &&
                 box.width == cairo_image_surface_get_width(source) &&
                 box.height == cairo_image_surface_get_height(source);
    if (whole) {
        // The picture's own edges bound the paint: no path, no clip.
        if (opacity == 255) {
            cairo_paint(_cr);
        } else {
            cairo_paint_with_alpha(_cr, opacity / 255.0);
        }
    } else if (opacity == 255) {
        cairo_rectangle(_cr, box.x, box.y, box.width, box.height);
        cairo_fill(_cr);
    } else {
        // Only reached for pictures cut from a larger one; callers prefer a cut-out copy.
        cairo_save(_cr);
        cairo_rectangle(_cr, box.x, box.y, box.width, box.height);
        cairo_clip(_cr);
        cairo_paint_with_alpha(_cr, opacity / 255.0);
        cairo_restore(_cr);
    }
    ++_drawCount;
}

void Renderer::paintTransformed(cairo_surface_t* source, const AffineTransform& sourceToSurface,
                                uint8_t opacity, bool unitScale) {
    settleClear();
    if (!applyTransform(sourceToSurface)) {
        return;
    }
    // Painting a bounded picture (no path) is one composite of its transformed extents.
    cairo_set_source_surface(_cr, source, 0, 0);
    cairo_pattern_set_filter(cairo_get_source(_cr),
                             unitScale ? CAIRO_FILTER_FAST : CAIRO_FILTER_BILINEAR);
    if (opacity == 255) {
        cairo_paint(_cr);
    } else {
        cairo_paint_with_alpha(_cr, opacity / 255.0);
    }
    ++_drawCount;
}

void Renderer::drawTexture(Texture2D* texture, const Rect& textureRectPixels, const Size& size,
                           const AffineTransform& nodeToWorld, uint8_t opacity, const Color3B& tint,
                           bool flippedX, bool flippedY) {
    const Rect& rect = textureRectPixels;
    if (!texture || opacity == 0 || rect.size.width <= 0 || rect.size.height <= 0 ||
        size.width <= 0 || size.height <= 0) {
        return;
    }
    // Texture pixels to surface pixels.
    AffineTransform full = _view * nodeToWorld * pixelsToLocal(rect, size, flippedX, flippedY);
    if (!isInvertible(full)) {
        return;
    }

    if (isAxisAligned(full)) {
        PixelBox box = deviceBox(full, rect);
        if (box.width <= 0 || box.height <= 0) {
            return;
        }
        bool mirrorX = full.a < 0;
        bool mirrorY = full.d < 0;
        bool unscaled = !mirrorX && !mirrorY && box.width == int(std::ceil(rect.size.width)) &&
                        box.height == int(std::ceil(rect.size.height));
        // Tinting keeps alpha and scaling pads the edges: what is made of an opaque
        // picture stays opaque.
        const bool opaque = texture->isOpaque();
        if (unscaled && tint == Color3B::WHITE && opacity == 255) {
            blit(texture->getSurface(), box.x - int(std::floor(rect.origin.x)),
                 box.y - int(std::floor(rect.origin.y)), box, opacity, opaque);
            return;
        }
        if (unscaled || box.width * box.height <= MAX_KEPT_PIXELS) {
            // Made once for this look, then a plain copy every frame (a faded one too: the
            // copy's own edges bound it, so no clip is needed).
            cairo_surface_t* ready =
                texture->derivedSurface(rect, tint, box.width, box.height, mirrorX, mirrorY);
            if (!ready) {
                return;
            }
            blit(ready, box.x, box.y, box, opacity, opaque);
            cairo_surface_destroy(ready);
            return;
        }
    }
    // Turned: the scale is baked into a kept picture (filtered once), which then only turns.
    // Pictures too large to keep are filtered straight from the texture.
    int width = int(std::lround(rect.size.width * std::hypot(full.a, full.b)));
    int height = int(std::lround(rect.size.height * std::hypot(full.c, full.d)));
    bool keep = width > 0 && height > 0 && width * height <= MAX_KEPT_PIXELS;
    cairo_surface_t* source = keep ? texture->derivedSurface(rect, tint, width, height)
                                   : texture->derivedSurface(rect, tint);
    if (!source) {
        return;
    }
    float sourceToRectX = rect.size.width / float(cairo_image_surface_get_width(source));
    float sourceToRectY = rect.size.height / float(cairo_image_surface_get_height(source));
    AffineTransform sourceToSurface =
        full * AffineTransform::translation(std::floor(rect.origin.x), std::floor(rect.origin.y)) *
        AffineTransform::scaling(sourceToRectX, sourceToRectY);
    paintTransformed(source, sourceToSurface, opacity, keep);
    cairo_surface_destroy(source);
}

void Renderer::drawSurface(cairo_surface_t* surface, const Size& size,
                           const AffineTransform& nodeToWorld, uint8_t opacity) {
    if (!surface || opacity == 0 || size.width <= 0 || size.height <= 0) {
        return;
    }
    int w = cairo_image_surface_get_width(surface);
    int h = cairo_image_surface_get_height(surface);
    if (w <= 0 || h <= 0) {
        return;
    }
    Rect all(0, 0, float(w), float(h));
    AffineTransform full = _view * nodeToWorld * pixelsToLocal(all, size, false, false);
    if (isAxisAligned(full) && full.a > 0 && full.d > 0) {
        PixelBox box = deviceBox(full, all);
        if (box.width == w && box.height == h) {
            blit(surface, box.x, box.y, box, opacity);
            return;
        }
    }
    paintTransformed(surface, full, opacity, false);
}

void Renderer::fillRect(const Rect& localRect, const AffineTransform& nodeToWorld,
                        const Color4B& color) {
    if (color.a == 0 || localRect.size.width <= 0 || localRect.size.height <= 0) {
        return;
    }
    AffineTransform t = _view * nodeToWorld;
    if (!isInvertible(t)) {
        return;
    }
    settleClear();
    cairo_set_source_rgba(_cr, color.r / 255.0, color.g / 255.0, color.b / 255.0, color.a / 255.0);
    if (isAxisAligned(t)) {
        // Whole pixels, rounded as pictures are, so that fills and pictures meet edge to edge
        // and the fill is one solid box.
        PixelBox box = deviceBox(t, localRect);
        if (box.width <= 0 || box.height <= 0) {
            return;
        }
        cairo_identity_matrix(_cr);
        cairo_rectangle(_cr, box.x, box.y, box.width, box.height);
    } else {
        setMatrix(_cr, t);
        cairo_rectangle(_cr, localRect.origin.x, localRect.origin.y, localRect.size.width,
                        localRect.size.height);
    }
    cairo_fill(_cr);
    ++_drawCount;
}

void Renderer::pushClipRect(const Rect& localRect, const AffineTransform& nodeToWorld) {
    settleClear();
    cairo_save(_cr);
    ++_clipDepth;
    AffineTransform t = _view * nodeToWorld;
    if (!isInvertible(t) || localRect.size.width <= 0 || localRect.size.height <= 0) {
        clipToBox(_cr, {0, 0, 0, 0});  // nothing of a collapsed rectangle shows
        return;
    }
    if (isAxisAligned(t)) {
        // A clip on whole pixels stays a box; a fractional edge would need a coverage mask
        // for everything drawn inside it.
        PixelBox box = deviceBox(t, localRect);
        clipToBox(_cr, box.width > 0 && box.height > 0 ? box : PixelBox{0, 0, 0, 0});
        return;
    }
    setMatrix(_cr, t);
    cairo_rectangle(_cr, localRect.origin.x, localRect.origin.y, localRect.size.width,
                    localRect.size.height);
    cairo_clip(_cr);
}

void Renderer::popClip() {
    if (_clipDepth == 0) {
        return;
    }
    --_clipDepth;
    cairo_restore(_cr);
}

void Renderer::flush() {
    settleClear();
    cairo_surface_flush(_target);
}

}  // namespace engine
