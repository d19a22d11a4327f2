/*
 * Shows a rectangle of a texture, which may be the trimmed part of a larger picture. The
 * texture-based and frame-based initialisers both swap the texture through replaceTexture() and
 * then set rectangle, offset and content size through setTextureRect(). The content size is the
 * untrimmed size, and draw() places the smaller rectangle inside it. A SpriteFrame describing the
 * current state is cached, and setTextureRect() drops it because it would no longer match. Texture
 * and frame are held by reference count and released in the destructor.
 */
#include "engine/draw/Sprite.h"

#include "engine/base/Log.h"
#include "engine/frames/SpriteFrame.h"
#include "engine/frames/SpriteFrameCache.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"

namespace engine {

namespace {

// Null yields an empty rectangle, so initWithTexture() can pass a null texture on to the overload
// that logs it, and setTexture() can be used to clear the picture.
Rect wholeTexture(const Texture2D* texture) {
    return texture ? Rect(Vec2::ZERO, texture->getContentSize()) : Rect::ZERO;
}

}  // namespace

Sprite* Sprite::create() {
    return autoreleased(new Sprite(), [](Sprite* s) { return s->init(); });
}

Sprite* Sprite::create(const std::string& file) {
    return autoreleased(new Sprite(), [&](Sprite* s) { return s->initWithFile(file); });
}

Sprite* Sprite::create(const std::string& file, const Rect& rectPixels) {
    return autoreleased(new Sprite(), [&](Sprite* s) { return s->initWithFile(file, rectPixels); });
}

Sprite* Sprite::createWithTexture(Texture2D* texture) {
    return autoreleased(new Sprite(), [&](Sprite* s) { return s->initWithTexture(texture); });
}

Sprite* Sprite::createWithTexture(Texture2D* texture, const Rect& rectPixels) {
    return autoreleased(new Sprite(),
                        [&](Sprite* s) { return s->initWithTexture(texture, rectPixels); });
}

Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame) {
    return autoreleased(new Sprite(), [&](Sprite* s) { return s->initWithSpriteFrame(frame); });
}

Sprite* Sprite::createWithSpriteFrameName(const std::string& frameName) {
    return autoreleased(new Sprite(),
                        [&](Sprite* s) { return s->initWithSpriteFrameName(frameName); });
}

Sprite::~Sprite() {
    forgetFrame();
    if (_texture) {
        _texture->release();
    }
}

bool Sprite::init() {
    if (!Node::init()) {
        return false;
    }
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    return true;
}

bool Sprite::initWithFile(const std::string& file) {
    // The texture cache logs a missing or unreadable file.
    Texture2D* texture = TextureCache::getInstance()->addImage(file);
    // A null texture ends here, so the failure is not logged a second time by initWithTexture().
    return texture && initWithTexture(texture);
}

bool Sprite::initWithFile(const std::string& file, const Rect& rectPixels) {
    Texture2D* texture = TextureCache::getInstance()->addImage(file);
    return texture && initWithTexture(texture, rectPixels);
}

bool Sprite::initWithTexture(Texture2D* texture) {
    return initWithTexture(texture, wholeTexture(texture));
}

bool Sprite::initWithTexture(Texture2D* texture, const Rect& rectPixels) {
    if (!texture) {
        log("Sprite: cannot create a sprite without a texture");
        return false;
    }
    if (!init()) {
        return false;
    }
    replaceTexture(texture);
    setTextureRect(rectPixels);
    return true;
}

bool Sprite::initWithSpriteFrame(SpriteFrame* frame) {
    // A frame without a texture is refused as well, since there would be nothing to draw.
    if (!frame || !frame->getTexture()) {
        log("Sprite: cannot create a sprite from a null sprite frame");
        return false;
    }
    if (!init()) {
        return false;
    }
    setSpriteFrame(frame);
    return true;
}

bool Sprite::initWithSpriteFrameName(const std::string& frameName) {
    SpriteFrame* frame = SpriteFrameCache::getInstance()->getSpriteFrameByName(frameName);
    if (!frame) {
        log("Sprite: no sprite frame named %s", frameName.c_str());
        return false;
    }
    return initWithSpriteFrame(frame);
}

void Sprite::setTexture(const std::string& file) {
    Texture2D* texture = TextureCache::getInstance()->addImage(file);
    // If the file cannot be loaded, the sprite keeps its present picture.
    if (texture) {
        setTexture(texture);
    }
}

// Resets the rectangle to the full texture even when the same texture is set again. With null the
// content size becomes zero and draw() does nothing.
void Sprite::setTexture(Texture2D* texture) {
    replaceTexture(texture);
    setTextureRect(wholeTexture(texture));
}

void Sprite::setTextureRect(const Rect& rectPixels) {
    // No trimming: the offset and both size differences are zero, so the picture fills the content
    // rectangle.
    setTextureRect(rectPixels, Vec2::ZERO, rectPixels.size);
}

void Sprite::setTextureRect(const Rect& rectPixels, const Vec2& offset, const Size& untrimmedSize) {
    // The cached frame describes the old rectangle. A caller that passes in a frame must therefore
    // hold its own reference to it across this call.
    forgetFrame();
    _rect = rectPixels;
    _frameOffset = offset;
    // With an untrimmed size of 100x80, a rectangle of 60x40 and an offset of (5, -10), the bottom
    // left corner of the visible part is at (40 / 2 + 5, 40 / 2 - 10) = (25, 10).
    setContentSize(untrimmedSize);
    // The trimmed rectangle's centre sits `offset` away from the untrimmed centre.
    _offsetPosition = Vec2((untrimmedSize.width - rectPixels.size.width) / 2 + offset.x,
                           (untrimmedSize.height - rectPixels.size.height) / 2 + offset.y);
}

// Takes over texture, rectangle and offset of the frame; null leaves the sprite unchanged.
void Sprite::setSpriteFrame(SpriteFrame* frame) {
    if (!frame) {
        return;
    }
    frame->retain();  // it may be the one forgetFrame is about to release
    replaceTexture(frame->getTexture());
    Size original = frame->getOriginalSize();
    // A frame without an original size is treated as untrimmed.
    if (original.width <= 0 || original.height <= 0) {
        original = frame->getRect().size;
    }
    setTextureRect(frame->getRect(), frame->getOffset(), original);
    // Assigned last, because setTextureRect() resets _spriteFrame to null.
    _spriteFrame = frame;  // keeps the retain above
}

void Sprite::setSpriteFrame(const std::string& frameName) {
    SpriteFrame* frame = SpriteFrameCache::getInstance()->getSpriteFrameByName(frameName);
    if (!frame) {
        log("Sprite: no sprite frame named %s", frameName.c_str());
        // Unlike creation by name, which fails, an unknown name here leaves the current picture in
        // place.
        return;
    }
    setSpriteFrame(frame);
}

// Builds the frame on first request when the sprite was set up from a texture, and returns null
// without one. The sprite owns the result and releases it at the next change of texture or
// rectangle, so a caller that keeps it longer has to retain it.
SpriteFrame* Sprite::getSpriteFrame() const {
    if (!_spriteFrame && _texture) {
        _spriteFrame = SpriteFrame::create(_texture, _rect, _frameOffset, getContentSize());
        if (_spriteFrame) {
            _spriteFrame->retain();
        }
    }
    return _spriteFrame;
}

bool Sprite::isFrameDisplayed(SpriteFrame* frame) const {
    // Compares texture and rectangle rather than pointers, so a different frame object for the
    // same area also matches. The trim offset is not considered.
    return frame && frame->getTexture() == _texture && frame->getRect().equals(_rect);
}

void Sprite::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
    if (!_texture) {
        return;
    }
    Vec2 at = _offsetPosition;
    const Size& content = getContentSize();
    // drawTexture() mirrors the pixels within their rectangle; a trimmed rectangle must also move
    // to the mirrored place in the content. With a content width of 100, an offset of 25 and a
    // rectangle width of 60, x becomes 15.
    if (_flippedX) {
        at.x = content.width - at.x - _rect.size.width;
    }
    if (_flippedY) {
        at.y = content.height - at.y - _rect.size.height;
    }
    // The rectangle serves as both source area and local size, so one texture pixel covers one
    // local unit.
    renderer.drawTexture(_texture, _rect, _rect.size,
                         nodeToWorld * AffineTransform::translation(at.x, at.y),
                         getDisplayedOpacity(), getDisplayedColor(), _flippedX, _flippedY);
}

// Moves the sprite's reference from the old texture to the new; either may be null. Setting the
// same texture leaves the count alone.
void Sprite::replaceTexture(Texture2D* texture) {
    if (texture == _texture) {
        return;
    }
    if (texture) {
        texture->retain();
    }
    if (_texture) {
        _texture->release();
    }
    _texture = texture;
}

void Sprite::forgetFrame() {
    if (_spriteFrame) {
        _spriteFrame->release();
    }
    // Cleared so that getSpriteFrame() builds a new frame and a second call here releases nothing.
    _spriteFrame = nullptr;
}

}  // namespace engine
