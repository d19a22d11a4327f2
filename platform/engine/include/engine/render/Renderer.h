#pragma once

#include <cstdint>
#include <vector>

#include "engine/base/Geometry.h"

typedef struct _cairo cairo_t;
typedef struct _cairo_surface cairo_surface_t;

namespace engine {

class Texture2D;

// Draws into a Cairo image surface (the framebuffer, in device pixels). Node drawing
// passes nodeToWorld (content space, y up, in design points); the renderer's view
// transform maps design points to the surface (scale, letterbox offset, y flip).
// Pictures that land unturned are copied as whole pixels, from the texture itself or from a
// scaled and tinted copy their texture keeps; turned ones are painted through a transform.
// Opaque pictures at full opacity replace what is beneath instead of blending with it, and a
// clear is held back until something draws, so that a picture covering the whole surface
// makes it unnecessary.
class Renderer {
public:
    // Whole surface pixels, origin top-left.
    struct PixelBox {
        int x, y, width, height;
    };

    // Takes its own reference to the surface. The view transform starts as the y flip
    // that maps points one to one onto the surface's pixels.
    explicit Renderer(cairo_surface_t* target);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    cairo_surface_t* target() const { return _target; }
    int pixelsWide() const;
    int pixelsHigh() const;

    void setViewTransform(const AffineTransform& designToSurface) { _view = designToSurface; }
    const AffineTransform& getViewTransform() const { return _view; }

    // Fills the whole surface, ignoring clips (done at the next drawing, or at flush).
    void clear(const Color4B& color);
    // Draws the texture sub-rectangle (pixels from the top-left) stretched over the local
    // rectangle (0, 0, size); opacity and a multiplying tint apply.
    void drawTexture(Texture2D* texture, const Rect& textureRectPixels, const Size& size,
                     const AffineTransform& nodeToWorld, uint8_t opacity, const Color3B& tint,
                     bool flippedX = false, bool flippedY = false);
    // Draws an image surface (a label's cached text) over the local rectangle (0, 0, size).
    void drawSurface(cairo_surface_t* surface, const Size& size, const AffineTransform& nodeToWorld,
                     uint8_t opacity);
    void fillRect(const Rect& localRect, const AffineTransform& nodeToWorld, const Color4B& color);
    // Clips everything drawn until the matching popClip to the local rectangle.
    void pushClipRect(const Rect& localRect, const AffineTransform& nodeToWorld);
    void popClip();
    int clipDepth() const { return _clipDepth; }
    // Finishes pending drawing so that the surface's pixels can be read.
    void flush();

    uint64_t drawCount() const { return _drawCount; }

private:
    // False when the transform collapses the drawing (a zero scale).
    bool applyTransform(const AffineTransform& designToSurface);
    // Copies the source, whose top-left pixel lands on (originX, originY), into the box;
    // an opaque source replaces the box's pixels.
    void blit(cairo_surface_t* source, int originX, int originY, const PixelBox& box,
              uint8_t opacity, bool opaque = false);
    bool coversSurface(const PixelBox& box) const;
    // Carries out a held-back clear.
    void settleClear();
    // Paints the whole source through the transform: filtered, or the nearest pixel when the
    // transform only turns (the scale already made).
    void paintTransformed(cairo_surface_t* source, const AffineTransform& sourceToSurface,
                          uint8_t opacity, bool unitScale);
    cairo_surface_t* _target = nullptr;
    cairo_t* _cr = nullptr;
    AffineTransform _view;
    int _clipDepth = 0;
    uint64_t _drawCount = 0;
    bool _clearPending = false;
    Color4B _clearColor;
};

}  // namespace engine
