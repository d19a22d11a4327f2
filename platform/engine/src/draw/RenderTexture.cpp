/*
 * Draws nodes into an off-screen Cairo surface and shows the result through a child sprite. One
 * surface ties the parts together: _renderer paints on it, _texture is made from it and _sprite
 * displays that texture. A drawing pass is begin() or beginWithClear(), then visitNode() for the
 * nodes wanted, then end(), which finishes the pixels and tells the texture about them. Reading
 * back through newImage() or saveToFile() flushes the renderer first.
 */
#include "engine/draw/RenderTexture.h"

#include <cairo.h>

#include "engine/base/Log.h"
#include "engine/core/Scheduler.h"
#include "engine/draw/Sprite.h"
#include "engine/files/FileUtils.h"
#include "engine/render/Image.h"
#include "engine/render/Texture2D.h"

namespace engine {

RenderTexture* RenderTexture::create(int width, int height) {
    return engine::autoreleased(new RenderTexture(),
                                [&](RenderTexture* rt) { return rt->initWithSize(width, height); });
}

bool RenderTexture::initWithSize(int width, int height) {
    // Rejected before anything is allocated; the other methods rely on a surface and renderer that
    // exist only after a successful init.
    if (width <= 0 || height <= 0) {
        log("RenderTexture: cannot make a %dx%d picture", width, height);
        return false;
    }
    if (!Node::init()) {
        return false;
    }
    _surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    // Cairo reports failure through the status rather than a null pointer. The error surface stays
    // in _surface, and the destructor releases it.
    if (cairo_surface_status(_surface) != CAIRO_STATUS_SUCCESS) {
        log("RenderTexture: cannot make a %dx%d picture", width, height);
        return false;
    }
    // A fresh renderer maps points one to one onto the pixels, y flipped.
    _renderer.reset(new Renderer(_surface));
    _texture = Texture2D::createWithSurface(_surface);
    if (!_texture) {
        return false;
    }
    // This reference belongs to the RenderTexture and is released in its destructor; the sprite
    // retains the texture for itself.
    _texture->retain();
    _sprite = Sprite::createWithTexture(_texture);
    if (!_sprite) {
        return false;
    }
    // Anchored and placed at the bottom left corner, the sprite covers exactly the content
    // rectangle set below.
    _sprite->setAnchorPoint(Vec2::ANCHOR_BOTTOM_LEFT);
    _sprite->setPosition(Vec2::ZERO);
    addChild(_sprite);
    setContentSize(Size(float(width), float(height)));
    return true;
}

RenderTexture::~RenderTexture() {
    // The renderer holds a drawing context and its own reference on the surface, so it goes before
    // our reference is dropped.
    _renderer.reset();
    if (_texture) {
        _texture->release();
    }
    if (_surface) {
        cairo_surface_destroy(_surface);
    }
}

int RenderTexture::getPixelsWide() const {
    return cairo_image_surface_get_width(_surface);
}

int RenderTexture::getPixelsHigh() const {
    return cairo_image_surface_get_height(_surface);
}

void RenderTexture::begin() {
    _drawing = true;
}

void RenderTexture::beginWithClear(float r, float g, float b, float a) {
    begin();
    clear(r, g, b, a);
}

void RenderTexture::clear(float r, float g, float b, float a) {
    // Clamps to 0..1 and rounds to the nearest byte: 0.5 becomes 127.5 + 0.5 = 128, and anything
    // from 1 upwards becomes 255.
    auto part = [](float v) { return uint8_t(v <= 0 ? 0 : v >= 1 ? 255 : v * 255 + 0.5f); };
    _renderer->clear(Color4B(part(r), part(g), part(b), part(a)));
}

void RenderTexture::visitNode(Node* node) {
    if (node) {
        // The identity is passed instead of this node's own transform, so the place of the
        // RenderTexture in the scene does not affect what is drawn into it.
        node->visit(*_renderer, AffineTransform::IDENTITY);
    }
}

void RenderTexture::end() {
    _drawing = false;
    // Pending drawing must reach the surface before the texture is told that its pixels changed.
    _renderer->flush();
    _texture->pixelsChanged();
}

// The image is returned with an extra reference that the caller has to release. The result may be
// null.
Image* RenderTexture::newImage() const {
    _renderer->flush();
    Image* image = Image::createWithSurface(_surface);
    if (image) {
        image->retain();
    }
    return image;
}

bool RenderTexture::saveToFile(const std::string& fileName, const SavedCallback& callback) {
    return saveToFile(fileName, true, callback);
}

// Writes a PNG; a relative name is placed under the writable path. True means the file has been
// written, not that the callback has run, and on failure the callback is not called at all.
bool RenderTexture::saveToFile(const std::string& fileName, bool isRGBA,
                               const SavedCallback& callback) {
    _renderer->flush();
    std::vector<uint8_t> bytes;
    if (isRGBA) {
        bytes = png::encode(_surface);
    } else {
        // Opaque: the pixels over black, no alpha channel.
        cairo_surface_t* flat =
            cairo_image_surface_create(CAIRO_FORMAT_RGB24, getPixelsWide(), getPixelsHigh());
        // Cairo zeroes a new image surface, which is black in RGB24, so painting over it needs no
        // clear first.
        cairo_t* cr = cairo_create(flat);
        cairo_set_source_surface(cr, _surface, 0, 0);
        cairo_paint(cr);
        cairo_destroy(cr);
        bytes = png::encode(flat);
        cairo_surface_destroy(flat);
    }
    FileUtils* files = FileUtils::getInstance();
    std::string fullPath =
        files->isAbsolutePath(fileName) ? fileName : files->getWritablePath() + fileName;
    // No bytes means that encoding failed; it is reported the same way as a failed write.
    if (bytes.empty() || !files->writeDataToFile(bytes, fullPath)) {
        log("RenderTexture: cannot save %s", fullPath.c_str());
        return false;
    }
    // Alive until the report has run, whoever else lets go of it.
    retain();
    // The callback and the path are captured by value, because the arguments of this call may be
    // gone when the task runs.
    performInMainThread([this, callback, fullPath] {
        if (callback) {
            callback(this, fullPath);
        }
        // Balances the retain above even without a callback. It comes last because it may destroy
        // this object.
        release();
    });
    return true;
}

}  // namespace engine
