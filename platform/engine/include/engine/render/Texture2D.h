#pragma once

#include <cstdint>
#include <functional>
#include <future>
#include <string>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

typedef struct _cairo_surface cairo_surface_t;

namespace engine {

// Pixels in a Cairo ARGB32 (premultiplied) image surface. One texture pixel is one point.
class Texture2D : public Ref {
public:
    // Reads and decodes the picture again: a new surface, or null after one log line. Runs on
    // worker threads too, so it touches no shared state.
    using Decoder = std::function<cairo_surface_t*()>;

    // Takes its own reference to the surface.
    static Texture2D* createWithSurface(cairo_surface_t* surface);
    // As above, and the decoder can make the same pixels again after releasePixels.
    static Texture2D* createWithSurface(cairo_surface_t* surface, Decoder decoder);
    // A texture of that size whose pixels the decoder makes when first needed (or earlier on
    // a worker thread: decodeAhead). A decoder that fails or makes another size leaves the
    // pixels transparent, after one log line.
    static Texture2D* createDeferred(int width, int height, Decoder decoder);
    // Decodes PNG bytes; null (no log) when they are not a readable PNG.
    static Texture2D* createWithPngData(const uint8_t* data, size_t length);
    ~Texture2D() override;
    // The pixels, decoded (or waited for) here when they are not yet held.
    cairo_surface_t* getSurface() const { return pixels(); }
    int getPixelsWide() const;
    int getPixelsHigh() const;
    Size getContentSize() const;
    // Every pixel has alpha 255 (read from the pixels when the texture is made, and again
    // after pixelsChanged): such a picture is copied, not blended.
    bool isOpaque() const {
        pixels();
        return _opaque;
    }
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
    // Call after drawing into the surface so that derived pictures are made again. Such
    // pixels are no longer the decoder's: they are never released.
    void pixelsChanged();

    // Whether the pixels are held now (not released, not waiting for a decode).
    bool hasPixels() const { return _surface != nullptr; }
    // Starts decoding on a worker thread, unless the pixels are held or on their way.
    void decodeAhead();
    // Lets go of the pixels and of the pictures derived from them, when the decoder can make
    // them again; the next use decodes them anew. True when they were let go.
    bool releasePixels();
    // The use count when the pixels were last asked for (Texture2D::currentUse).
    uint64_t getLastUse() const { return _lastUse; }
    // Every ask for pixels is stamped with the current use count; a new count starts when
    // the shown scene changes, so that pictures left unused since can be told apart.
    static uint64_t currentUse();
    static void startNewUse();

    // The shared store of derived pictures: the bytes it holds now, and the most it keeps
    // (least recently used pictures go first).
    static size_t getDerivedCacheBytes();
    static size_t getDerivedCacheBudget();
    static void setDerivedCacheBudget(size_t bytes);

protected:
    Texture2D() = default;
    bool initWithSurface(cairo_surface_t* surface);
    // The held pixels, decoding or waiting for them first; stamps the use.
    cairo_surface_t* pixels() const;
    cairo_surface_t* cutOut(int x, int y, int width, int height, const Color3B& tint) const;
    cairo_surface_t* scaled(cairo_surface_t* source, int width, int height, bool mirrorX,
                            bool mirrorY) const;

    struct Decoded {
        cairo_surface_t* surface = nullptr;
        bool opaque = false;
    };
    static Decoded decodeChecked(const Decoder& decoder, int width, int height);

    mutable cairo_surface_t* _surface = nullptr;
    std::string _path;
    mutable bool _opaque = false;
    int _width = 0;
    int _height = 0;
    Decoder _decoder;
    mutable std::future<Decoded> _decoding;
    mutable uint64_t _lastUse = 0;
};

}  // namespace engine
