/*
 * Draws a container widget's background and, if asked to, clips it and the children to the content
 * rectangle. visit sets up the clip, paints a solid or gradient colour, then the image, and only
 * then lets Node draw the children on top. The background image is held outside the child list, so
 * this class owns its reference and passes the displayed colour and opacity to it by hand.
 */
#include "engine/ui/Layout.h"

#include <algorithm>
#include <cmath>

#include "engine/draw/Sprite.h"
#include "engine/render/Renderer.h"

namespace engine {
namespace ui {

namespace {

uint8_t mix(uint8_t from, uint8_t to, float t) {
    // The difference is taken as a signed int, so fading downwards works too: from 200 to 100 at t
    // 0.25 gives 175.
    return static_cast<uint8_t>(std::lround(from + (to - from) * t));
}

uint8_t multiply(uint8_t a, uint8_t b) {
    // Treats 255 as one and rounds to nearest: 255 leaves the other factor unchanged, and 128 with
    // 128 gives 64.
    return static_cast<uint8_t>((a * b + 127) / 255);
}

Color3B tinted(const Color3B& color, const Color3B& tint) {
    return Color3B(multiply(color.r, tint.r), multiply(color.g, tint.g), multiply(color.b, tint.b));
}

}  // namespace

bool Layout::init() {
    if (!Widget::init())
        return false;
    setAnchorPoint(Vec2::ANCHOR_BOTTOM_LEFT);
    return true;
}

Layout::~Layout() {
    if (_image)
        _image->release();
}

void Layout::setBackGroundColor(const Color3B& start, const Color3B& end) {
    _startColor = start;
    _endColor = end;
}

void Layout::setBackGroundImage(const std::string& name, TextureResType type) {
    if (name.empty()) {
        removeBackGroundImage();
        return;
    }
    if (!_image) {
        _image = Sprite::create();
        // The sprite is not added as a child, so this reference keeps it alive;
        // removeBackGroundImage or the destructor gives it back.
        _image->retain();
    }
    if (loadSpriteTexture(_image, name, type))
        _imageFile = name;
}

void Layout::removeBackGroundImage() {
    if (_image)
        _image->release();
    _image = nullptr;
    _imageFile.clear();
}

Size Layout::getBackGroundImageTextureSize() const {
    return _image ? _image->getContentSize() : Size::ZERO;
}

void Layout::visit(Renderer& renderer, const AffineTransform& parentToWorld) {
    if (!isVisible())
        return;
    AffineTransform nodeToWorld = parentToWorld * getNodeToParentTransform();
    // The flag is copied so that the pop below matches the push even if clipping is switched while
    // the children are drawn.
    bool clipping = _clippingEnabled;
    if (clipping) {
        renderer.pushClipRect(Rect(0, 0, _contentSize.width, _contentSize.height), nodeToWorld);
    }
    drawBackground(renderer, nodeToWorld);
    Node::visit(renderer, parentToWorld);
    if (clipping)
        renderer.popClip();
}

void Layout::drawBackground(Renderer& renderer, const AffineTransform& nodeToWorld) {
    uint8_t alpha = multiply(_colorOpacity, getDisplayedOpacity());
    // Zero alpha skips only the colour; the image below depends on the node's opacity, not on
    // _colorOpacity.
    if (alpha > 0) {
        if (_colorType == BackGroundColorType::SOLID) {
            renderer.fillRect(Rect(0, 0, _contentSize.width, _contentSize.height), nodeToWorld,
                              Color4B(tinted(_color, getDisplayedColor()), alpha));
        } else if (_colorType == BackGroundColorType::GRADIENT) {
            drawGradient(renderer, nodeToWorld, alpha);
        }
    }
    if (_image && _image->getTexture()) {
        _image->updateDisplayedOpacity(getDisplayedOpacity());
        _image->updateDisplayedColor(getDisplayedColor());
        _image->setPosition(_contentSize.width / 2, _contentSize.height / 2);
        // The image's position is in this layout's space, so it takes nodeToWorld as its parent
        // transform.
        _image->visit(renderer, nodeToWorld);
    }
}

void Layout::drawGradient(Renderer& renderer, const AffineTransform& nodeToWorld, uint8_t alpha) {
    // Bands across the vector's main axis, each a step between the two colours.
    const float w = _contentSize.width, h = _contentSize.height;
    // Only the longer component of the vector counts, with ties going to vertical; its sign
    // decides which end gets the start colour.
    bool vertical = std::fabs(_gradientVector.y) >= std::fabs(_gradientVector.x);
    bool fromHighEnd = vertical ? _gradientVector.y < 0 : _gradientVector.x < 0;
    float length = vertical ? h : w;
    // About one band per unit of length, up to 64: a length of 200 gives 64 bands of 3.125. The
    // lower limit of 1 keeps the division valid for an empty layout.
    int bands = std::clamp(static_cast<int>(std::ceil(length)), 1, 64);
    float step = length / bands;
    for (int i = 0; i < bands; ++i) {
        // The colour is sampled at the band's middle, so four bands use 0.125, 0.375, 0.625 and
        // 0.875.
        float t = (i + 0.5f) / bands;
        Color3B color(mix(_startColor.r, _endColor.r, t), mix(_startColor.g, _endColor.g, t),
                      mix(_startColor.b, _endColor.b, t));
        float from = fromHighEnd ? length - (i + 1) * step : i * step;
        Rect band = vertical ? Rect(0, from, w, step) : Rect(from, 0, step, h);
        renderer.fillRect(band, nodeToWorld, Color4B(tinted(color, getDisplayedColor()), alpha));
    }
}

}  // namespace ui
}  // namespace engine
