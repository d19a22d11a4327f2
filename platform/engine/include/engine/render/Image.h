#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

typedef struct _cairo_surface cairo_surface_t;

namespace engine {

// PNG bytes <-> Cairo image surfaces.
namespace png {
bool hasSignature(const uint8_t* data, size_t length);
// The size its header declares, read without decoding; false when there is no such header.
bool declaredSize(const uint8_t* data, size_t length, uint32_t* width, uint32_t* height);
// A new ARGB32 (or RGB24 for opaque files) surface the caller destroys; null when the
// bytes are not a readable PNG.
cairo_surface_t* decode(const uint8_t* data, size_t length);
// PNG with alpha, rows top to bottom; empty on failure.
std::vector<uint8_t> encode(cairo_surface_t* surface);
}  // namespace png

// A copy of pixels as straight RGBA bytes, rows from the top.
class Image : public Ref {
public:
    // Copies the surface's pixels (un-premultiplied). Null for a surface that is not an image.
    static Image* createWithSurface(cairo_surface_t* surface);
    static Image* createWithPngData(const std::vector<uint8_t>& bytes);

    int getWidth() const { return _width; }
    int getHeight() const { return _height; }
    const std::vector<uint8_t>& getData() const { return _rgba; }
    // Transparent black outside the picture.
    Color4B getPixel(int x, int y) const;
    std::vector<uint8_t> encodePng() const;
    // Writes a PNG through FileUtils (temporary file and rename).
    bool saveToFile(const std::string& fullPath) const;

protected:
    Image() = default;
    bool initWithSurface(cairo_surface_t* surface);
    int _width = 0;
    int _height = 0;
    std::vector<uint8_t> _rgba;
};

}  // namespace engine
