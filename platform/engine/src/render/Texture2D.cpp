/*
 * Holds a picture as a cairo image surface that may be decoded late, let go and decoded again
 * through a stored decoder, and makes tinted, cut or scaled copies of it. Access to the pixels
 * goes through pixels(), which stamps the current use and, when the surface is absent, collects a
 * background decode or decodes on the spot. Copies live in the shared SurfaceCache under this
 * object's address, so whatever changes, releases or destroys the pixels must also drop the
 * owner's entries there.
 */
#include "engine/render/Texture2D.h"

#include <cairo.h>

#include <algorithm>
#include <atomic>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/render/Image.h"

#include "SurfaceCache.h"

namespace engine {

namespace {

// Scales by factor / 255, rounded to the nearest: 3 * 128 is 384, plus 127 is 511, which gives 2
// where plain division would give 1. A factor of 255 leaves the value unchanged.
uint8_t multiply(uint8_t value, uint8_t factor) {
    return uint8_t((unsigned(value) * factor + 127) / 255);
}

// Decides whether the picture may be copied without blending. Formats other than RGB24 and ARGB32
// count as not opaque.
bool everyPixelOpaque(cairo_surface_t* surface) {
    if (cairo_image_surface_get_format(surface) == CAIRO_FORMAT_RGB24) {
        return true;
    }
    if (cairo_image_surface_get_format(surface) != CAIRO_FORMAT_ARGB32) {
        return false;
    }
    cairo_surface_flush(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    const int width = cairo_image_surface_get_width(surface);
    const int height = cairo_image_surface_get_height(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    for (int y = 0; y < height; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(data + size_t(y) * stride);
        uint32_t all = 0xff000000u;
        for (int x = 0; x < width; ++x) {
            // The AND keeps a top bit only if every pixel of the row has it, so a single alpha of
            // 0xfe is enough to fail the test. The colour bits are masked off afterwards.
            all &= row[x];
        }
        if ((all & 0xff000000u) != 0xff000000u) {
            return false;
        }
    }
    return true;
}

// Number of the current period of use. A texture whose _lastUse equals it has been touched since
// the last startNewUse().
std::atomic<uint64_t> gCurrentUse{1};

}  // namespace

Texture2D* Texture2D::createWithSurface(cairo_surface_t* surface) {
    return autoreleased(new Texture2D(),
                        [&](Texture2D* texture) { return texture->initWithSurface(surface); });
}

Texture2D* Texture2D::createWithSurface(cairo_surface_t* surface, Decoder decoder) {
    Texture2D* texture = createWithSurface(surface);
    if (texture) {
        texture->_decoder = std::move(decoder);
    }
    return texture;
}

// The size is announced up front, so size queries need no decoding; decodeChecked compares the
// real picture with it later.
Texture2D* Texture2D::createDeferred(int width, int height, Decoder decoder) {
    if (width <= 0 || height <= 0 || !decoder) {
        return nullptr;
    }
    return autoreleased(new Texture2D(), [&](Texture2D* texture) {
        texture->_width = width;
        texture->_height = height;
        texture->_decoder = std::move(decoder);
        return true;
    });
}

uint64_t Texture2D::currentUse() {
    return gCurrentUse.load();
}

void Texture2D::startNewUse() {
    ++gCurrentUse;
}

// Works only from its arguments and not from a texture, so it can run on a worker thread. A
// missing or mismatched picture becomes a transparent one of the announced size, which keeps the
// size already handed out valid. The caller owns the surface in the result.
Texture2D::Decoded Texture2D::decodeChecked(const Decoder& decoder, int width, int height) {
    Decoded decoded;
    decoded.surface = decoder();
    if (decoded.surface && (cairo_surface_status(decoded.surface) != CAIRO_STATUS_SUCCESS ||
                            cairo_surface_get_type(decoded.surface) != CAIRO_SURFACE_TYPE_IMAGE ||
                            cairo_image_surface_get_width(decoded.surface) != width ||
                            cairo_image_surface_get_height(decoded.surface) != height)) {
        log("Texture2D: the decoded picture is not the %d x %d one announced; it stays "
            "transparent",
            width, height);
        cairo_surface_destroy(decoded.surface);
        decoded.surface = nullptr;
    }
    if (!decoded.surface) {
        // The decoder has logged why; a sprite of it shows nothing rather than failing.
        decoded.surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
        return decoded;
    }
    decoded.opaque = everyPixelOpaque(decoded.surface);
    return decoded;
}

// Returns a borrowed pointer, which releasePixels() or the destructor can invalidate; a caller
// that keeps it must take its own reference. The use is stamped even when the pixels are already
// there.
cairo_surface_t* Texture2D::pixels() const {
    _lastUse = gCurrentUse.load();
    if (_surface || !_decoder) {
        return _surface;
    }
    // get() waits for a worker that is still busy and leaves the future invalid, so after a later
    // release decodeAhead() can start a new one.
    Decoded decoded =
        _decoding.valid() ? _decoding.get() : decodeChecked(_decoder, _width, _height);
    _surface = decoded.surface;
    _opaque = decoded.opaque;
    return _surface;
}

// Starts a decode whose result waits in _decoding until pixels() or the destructor takes it. Does
// nothing when the pixels are present, cannot be decoded again or are already on their way.
void Texture2D::decodeAhead() {
    if (_surface || !_decoder || _decoding.valid()) {
        return;
    }
    // The decoder and the size are copied into the task, so the worker never reads this object.
    _decoding = std::async(std::launch::async, decodeChecked, _decoder, _width, _height);
}

// Refuses without a decoder, since the pixels could not be brought back. The size stays, and the
// next pixels() call decodes again. Returns true only if a surface was let go.
bool Texture2D::releasePixels() {
    if (!_decoder || !_surface) {
        return false;
    }
    // The derived copies go too; otherwise their memory would stay in use after the picture itself
    // was released.
    SurfaceCache::instance().dropOwner(this);
    cairo_surface_destroy(_surface);
    _surface = nullptr;
    return true;
}

Texture2D* Texture2D::createWithPngData(const uint8_t* data, size_t length) {
    cairo_surface_t* surface = png::decode(data, length);
    if (!surface) {
        return nullptr;
    }
    Texture2D* texture = createWithSurface(surface);
    // The texture has taken its own reference, so the one from decoding is dropped whether or not
    // creation succeeded.
    cairo_surface_destroy(surface);
    return texture;
}

bool Texture2D::initWithSurface(cairo_surface_t* surface) {
    if (!surface || cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS ||
        cairo_surface_get_type(surface) != CAIRO_SURFACE_TYPE_IMAGE) {
        return false;
    }
    _surface = cairo_surface_reference(surface);
    // Found once here, because scanning the pixels at each draw would be costly; code that edits
    // the pixels must call pixelsChanged() to refresh it.
    _opaque = everyPixelOpaque(_surface);
    _width = cairo_image_surface_get_width(_surface);
    _height = cairo_image_surface_get_height(_surface);
    return true;
}

Texture2D::~Texture2D() {
    // The cache keys hold this address. Entries left behind could be served to a new texture
    // allocated at the same place.
    SurfaceCache::instance().dropOwner(this);
    if (_decoding.valid()) {
        // Waits for the worker and frees its picture, which has no other owner yet.
        cairo_surface_destroy(_decoding.get().surface);
    }
    if (_surface) {
        cairo_surface_destroy(_surface);
    }
}

int Texture2D::getPixelsWide() const {
    return _width;
}

int Texture2D::getPixelsHigh() const {
    return _height;
}

Size Texture2D::getContentSize() const {
    return Size(float(getPixelsWide()), float(getPixelsHigh()));
}

// Gives the colour with straight alpha, while the surface stores it premultiplied. Row 0 is the
// first row in memory, and positions outside the picture read as transparent. May decode the
// picture first.
Color4B Texture2D::getPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= getPixelsWide() || y >= getPixelsHigh()) {
        return Color4B(0, 0, 0, 0);
    }
    cairo_surface_t* surface = pixels();
    cairo_surface_flush(surface);
    const unsigned char* row =
        cairo_image_surface_get_data(surface) + y * cairo_image_surface_get_stride(surface);
    uint32_t pixel = reinterpret_cast<const uint32_t*>(row)[x];
    // The top byte of an RGB24 pixel is unused, so its value cannot serve as alpha.
    uint8_t a =
        cairo_image_surface_get_format(surface) == CAIRO_FORMAT_RGB24 ? 255 : uint8_t(pixel >> 24);
    // Also keeps the division below from dividing by zero.
    if (a == 0) {
        return Color4B(0, 0, 0, 0);
    }
    // Undoes the premultiplication with rounding: a stored 64 at alpha 128 gives (64 * 255 + 64) /
    // 128 = 128. The cap covers a channel stored larger than its alpha, which would otherwise wrap
    // in the byte.
    auto straight = [a](uint32_t c) { return uint8_t(std::min(255u, (c * 255 + a / 2) / a)); };
    return Color4B(straight((pixel >> 16) & 0xff), straight((pixel >> 8) & 0xff),
                   straight(pixel & 0xff), a);
}

// Returns a new reference that the caller must destroy, or null for an empty rectangle or a failed
// surface. An output size of zero or less in either direction means the rectangle's own size.
cairo_surface_t* Texture2D::derivedSurface(const Rect& rectPixels, const Color3B& tint,
                                           int outWidth, int outHeight, bool mirrorX,
                                           bool mirrorY) {
    // The origin rounds down and the size up to whole pixels: an x of 10.5 with a width of 20.2
    // becomes 10 and 21.
    int x = int(std::floor(rectPixels.origin.x));
    int y = int(std::floor(rectPixels.origin.y));
    int w = int(std::ceil(rectPixels.size.width));
    int h = int(std::ceil(rectPixels.size.height));
    if (w <= 0 || h <= 0) {
        return nullptr;
    }
    if (outWidth <= 0 || outHeight <= 0) {
        outWidth = w;
        outHeight = h;
    }
    bool reshaped = outWidth != w || outHeight != h || mirrorX || mirrorY;
    if (!reshaped && tint == Color3B::WHITE && x == 0 && y == 0 && w == getPixelsWide() &&
        h == getPixelsHigh()) {
        // The untouched whole picture needs no copy. The added reference lets callers destroy the
        // result as they would any other.
        return cairo_surface_reference(pixels());
    }
    // A cache hit below never calls pixels(), so the use is stamped here; otherwise a texture
    // drawn only from its copies would look unused and be released.
    _lastUse = gCurrentUse.load();

    SurfaceCache& cache = SurfaceCache::instance();
    SurfaceCache::Key key{
        this,    x,        y,         w,
        h,       outWidth, outHeight, uint32_t(tint.r) << 16 | uint32_t(tint.g) << 8 | tint.b,
        mirrorX, mirrorY};
    if (cairo_surface_t* found = cache.find(key)) {
        return found;
    }

    cairo_surface_t* made = nullptr;
    if (reshaped) {
        // Recurses one level, as the call asks for no new size or mirroring. A cut-out or tinted
        // base is cached as well, so several sizes of one look share it.
        cairo_surface_t* base = derivedSurface(rectPixels, tint);
        if (!base) {
            return nullptr;
        }
        made = scaled(base, outWidth, outHeight, mirrorX, mirrorY);
        cairo_surface_destroy(base);
    } else {
        made = cutOut(x, y, w, h, tint);
    }
    if (!made) {
        return nullptr;
    }
    // The cache takes over the extra reference and the caller gets the original one, so the result
    // stays valid even if the entry is evicted later.
    cache.insert(key, cairo_surface_reference(made));
    return made;
}

cairo_surface_t* Texture2D::cutOut(int x, int y, int w, int h, const Color3B& tint) const {
    cairo_surface_t* copy = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    if (cairo_surface_status(copy) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(copy);
        return nullptr;
    }
    cairo_t* cr = cairo_create(copy);
    // The negative offset brings picture pixel (x, y) to (0, 0) of the copy. Parts of the
    // rectangle beyond the picture stay transparent.
    cairo_set_source_surface(cr, pixels(), -x, -y);
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_paint(cr);
    cairo_destroy(cr);
    if (tint == Color3B::WHITE) {
        return copy;
    }

    // Premultiplied channels scale by the tint like straight ones; alpha stays.
    cairo_surface_flush(copy);
    unsigned char* data = cairo_image_surface_get_data(copy);
    int stride = cairo_image_surface_get_stride(copy);
    for (int row = 0; row < h; ++row) {
        auto* pixels = reinterpret_cast<uint32_t*>(data + row * stride);
        for (int col = 0; col < w; ++col) {
            uint32_t p = pixels[col];
            uint32_t r = multiply(uint8_t(p >> 16), tint.r);
            uint32_t g = multiply(uint8_t(p >> 8), tint.g);
            uint32_t b = multiply(uint8_t(p), tint.b);
            pixels[col] = (p & 0xff000000u) | (r << 16) | (g << 8) | b;
        }
    }
    // Tells cairo that the pixels were changed behind its back, so that it does not rely on older
    // contents.
    cairo_surface_mark_dirty(copy);
    return copy;
}

cairo_surface_t* Texture2D::scaled(cairo_surface_t* source, int width, int height, bool mirrorX,
                                   bool mirrorY) const {
    cairo_surface_t* out = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    if (cairo_surface_status(out) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(out);
        return nullptr;
    }
    double sx = double(width) / cairo_image_surface_get_width(source);
    double sy = double(height) / cairo_image_surface_get_height(source);
    cairo_t* cr = cairo_create(out);
    // A mirrored axis starts at the far edge and runs backwards: from 50 to 100 pixels wide, the
    // scale is -2, so source x 0 lands at 100 and x 50 at 0.
    cairo_translate(cr, mirrorX ? width : 0, mirrorY ? height : 0);
    cairo_scale(cr, mirrorX ? -sx : sx, mirrorY ? -sy : sy);
    cairo_set_source_surface(cr, source, 0, 0);
    cairo_pattern_t* pattern = cairo_get_source(cr);
    // Edges clamp, so opaque pictures keep hard borders.
    cairo_pattern_set_extend(pattern, CAIRO_EXTEND_PAD);
    cairo_pattern_set_filter(pattern, CAIRO_FILTER_BILINEAR);
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_paint(cr);
    cairo_destroy(cr);
    return out;
}

// To be called after writing into the surface. The decoder is dropped because decoding again would
// lose the edits, so from then on releasePixels() refuses. pixels() comes first, while a picture
// not yet decoded can still be loaded.
void Texture2D::pixelsChanged() {
    cairo_surface_t* surface = pixels();
    _decoder = nullptr;
    cairo_surface_flush(surface);
    _opaque = everyPixelOpaque(surface);
    // Copies made from the old pixels would otherwise still be drawn.
    SurfaceCache::instance().dropOwner(this);
}

size_t Texture2D::getDerivedCacheBytes() {
    return SurfaceCache::instance().bytes();
}

size_t Texture2D::getDerivedCacheBudget() {
    return SurfaceCache::instance().budgetBytes();
}

// The budget is shared by all textures. Lowering it evicts copies at once.
void Texture2D::setDerivedCacheBudget(size_t bytes) {
    SurfaceCache::instance().setBudgetBytes(bytes);
}

}  // namespace engine
