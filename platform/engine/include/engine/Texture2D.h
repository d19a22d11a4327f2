#pragma once

#include <string>

#include "engine/Geometry.h"
#include "engine/Ref.h"

typedef struct _cairo_surface cairo_surface_t;

namespace engine {

// Pixels in a Cairo ARGB32 (premultiplied) image surface. One texture pixel is one point.
class Texture2D : public Ref {
public:
    // Takes its own reference to the surface.
    static Texture2D* createWithSurface(cairo_surface_t* surface);
    ~Texture2D() override;
    cairo_surface_t* getSurface() const { return _surface; }
    int getPixelsWide() const;
    int getPixelsHigh() const;
    Size getContentSize() const;
    // Where the texture came from (its full path), empty for made ones.
    const std::string& getPath() const { return _path; }
    void setPath(const std::string& path) { _path = path; }

protected:
    Texture2D() = default;
    cairo_surface_t* _surface = nullptr;
    std::string _path;
};

}  // namespace engine
