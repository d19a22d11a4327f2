#pragma once

#include <cstdint>
#include <string>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

typedef struct _cairo_surface cairo_surface_t;

namespace engine {

// Pixels in a Cairo ARGB32 (premultiplied) image surface. One texture pixel is one point.
class Texture2D : public Ref {
public:
    // Takes its own reference to the surface.
    static Texture2D* createWithSurface(cairo_surface_t* surface);
    // Decodes PNG bytes; null (no log) when they are not a readable PNG.
    static Texture2D* createWithPngData(const uint8_t* data, size_t length);
    ~Texture2D() override;
    cairo_surface_t* getSurface() const { return _surface; }
    int getPixelsWide() const;
    int getPixelsHigh() const;
    Size getContentSize() const;
    // Every pixel has alpha 255 (read from the pixels when the texture is made, and again
    // after pixelsChanged): such a picture is copied, not blended.
    bool isOpaque() const { return _opaque; }
    // Where the texture came from (its full path), empty for made ones.
    const std::string& getPath() const { return _path; }
    void setPath(const std::string& path) { _path = path; }

    // Straight (not premultiplied) colour of one pixel, origin top-left; transparent outside.
    Color4B getPixel(int x, int y) const;

    // The rectangle's pixels as a picture of their own, multiplied by the tint (alpha kept),
    // scaled to outWidth x outHeight and mirrored as asked (0 x 0 keeps the rectangle's
    // size). Made once and kept in a shared cache of bounded size, so that an unchanging
    // look costs nothing after the first frame. A new reference: cairo_surface_destroy it.
    cairo_surface_t* derivedSurface(const Rect& rectPixels, const Color3B& tint, int outWidth = 0,
                                    int outHeight = 0, bool mirrorX = false, bool mirrorY = false);
    // Call after drawing into the surface so that derived pictures are made again.
    void pixelsChanged();

    // The shared store of derived pictures: the bytes it holds now, and the most it keeps
    // (least recently used pictures go first).
    static size_t getDerivedCacheBytes();
    static size_t getDerivedCacheBudget();
    static void setDerivedCacheBudget(size_t bytes);

protected:
    Texture2D() = default;
    bool initWithSurface(cairo_surface_t* surface);
    cairo_surface_t* cutOut(int x, int y, int width, int height, const Color3B& tint) const;
    cairo_surface_t* scaled(cairo_surface_t* source, int width, int height, bool mirrorX,
                            bool mirrorY) const;

    cairo_surface_t* _surface = nullptr;
    std::string _path;
    bool _opaque = false;
};

}  // namespace engine
