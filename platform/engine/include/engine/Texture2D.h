#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/Geometry.h"
#include "engine/Ref.h"

typedef struct _cairo_surface cairo_surface_t;
typedef struct _cairo_pattern cairo_pattern_t;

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
    // Where the texture came from (its full path), empty for made ones.
    const std::string& getPath() const { return _path; }
    void setPath(const std::string& path) { _path = path; }

    // Straight (not premultiplied) colour of one pixel, origin top-left; transparent outside.
    Color4B getPixel(int x, int y) const;

    // A pattern over the whole surface, reused by every draw of this texture.
    cairo_pattern_t* getPattern() const { return _pattern; }
    // The rectangle's pixels multiplied by the tint (alpha kept), made once per
    // rectangle and tint and reused until the pixels change.
    cairo_surface_t* getTintedSurface(const Rect& rectPixels, const Color3B& tint);
    // Call after drawing into the surface so that tinted copies are made again.
    void pixelsChanged();

protected:
    Texture2D() = default;
    bool initWithSurface(cairo_surface_t* surface);
    void clearTints();

    cairo_surface_t* _surface = nullptr;
    cairo_pattern_t* _pattern = nullptr;
    std::string _path;
    struct Tinted {
        int x, y, width, height;
        Color3B tint;
        cairo_surface_t* surface;
    };
    std::vector<Tinted> _tints;  // oldest first
};

}  // namespace engine
