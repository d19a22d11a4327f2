/*
 * Draws a push button from three overlaid sprites and a title label, with one sprite visible at a
 * time. Loading a texture, changing the size or changing the press state ends up in show, which
 * picks the visible sprite, stretches all three over _contentSize and centres them with the title.
 * A state without a picture of its own falls back to the normal sprite. The natural size comes
 * from the normal picture, or from the title while there is no such picture, so the title setters
 * report a size change only in that case.
 */
#include "engine/ui/Button.h"

#include "engine/draw/Sprite.h"
#include "engine/render/Texture2D.h"

namespace engine {
namespace ui {

namespace {

// The scale that stretches a renderer of its own size over the content size.
Vec2 fitScale(const Node* renderer, const Size& content) {
    // A 100 x 40 renderer in 200 x 60 content gives (2, 1.5). An axis of zero length keeps scale
    // 1, which avoids dividing by zero for a sprite without a texture.
    const Size& own = renderer->getContentSize();
    float sx = own.width > 0 ? content.width / own.width : 1;
    float sy = own.height > 0 ? content.height / own.height : 1;
    return Vec2(sx, sy);
}

}  // namespace

Button::Button() {
    _touchEnabled = true;
    _ignoreSize = true;
}

Button* Button::create(const std::string& normal, const std::string& pressed,
                       const std::string& disabled, TextureResType type) {
    Button* button = create();
    if (button)
        button->loadTextures(normal, pressed, disabled, type);
    return button;
}

bool Button::init() {
    if (!Widget::init())
        return false;
    _normalRenderer = Sprite::create();
    _pressedRenderer = Sprite::create();
    _disabledRenderer = Sprite::create();
    _titleRenderer = Label::create();
    // show uses all four renderers without null checks, so init must fail here if one is missing.
    if (!_normalRenderer || !_pressedRenderer || !_disabledRenderer || !_titleRenderer) {
        return false;
    }
    _titleRenderer->setAlignment(TextHAlignment::CENTER, TextVAlignment::CENTER);
    Node::addChild(_normalRenderer, 0);
    Node::addChild(_pressedRenderer, 0);
    Node::addChild(_disabledRenderer, 0);
    Node::addChild(_titleRenderer, 0);
    onSizeChanged();
    return true;
}

void Button::loadTextures(const std::string& normal, const std::string& pressed,
                          const std::string& disabled, TextureResType type) {
    loadTextureNormal(normal, type);
    loadTexturePressed(pressed, type);
    loadTextureDisabled(disabled, type);
}

void Button::loadTextureNormal(const std::string& name, TextureResType type) {
    bool loaded = loadSpriteTexture(_normalRenderer, name, type);
    // The name is kept only after a successful load, so the stored file matches what the sprite
    // shows.
    _normalFile = loaded ? name : "";
    // The normal picture sets the natural size, so loading it reports a renderer size change; the
    // pressed and disabled pictures only need to be fitted again.
    rendererSizeChanged();
}

void Button::loadTexturePressed(const std::string& name, TextureResType type) {
    bool loaded = loadSpriteTexture(_pressedRenderer, name, type);
    _pressedFile = loaded ? name : "";
    onSizeChanged();
}

void Button::loadTextureDisabled(const std::string& name, TextureResType type) {
    bool loaded = loadSpriteTexture(_disabledRenderer, name, type);
    _disabledFile = loaded ? name : "";
    onSizeChanged();
}

Size Button::getNormalTextureSize() const {
    return hasPicture(_normalRenderer) ? _normalRenderer->getContentSize() : Size::ZERO;
}

Size Button::getVirtualRendererSize() const {
    if (hasPicture(_normalRenderer))
        return _normalRenderer->getContentSize();
    // A button with no picture is as large as its title.
    return _titleRenderer ? _titleRenderer->getContentSize() : Size::ZERO;
}

bool Button::hasPicture(const Sprite* renderer) const {
    return renderer && renderer->getTexture() != nullptr;
}

// Relies on show leaving one sprite visible, so the first visible one is the current state's
// sprite.
Sprite* Button::getShownRenderer() const {
    for (Sprite* renderer : {_normalRenderer, _pressedRenderer, _disabledRenderer}) {
        if (renderer && renderer->isVisible())
            return renderer;
    }
    return nullptr;
}

void Button::show(Sprite* renderer, float zoom) {
    _zoomShown = zoom;
    Vec2 center(_contentSize.width / 2, _contentSize.height / 2);
    for (Sprite* each : {_normalRenderer, _pressedRenderer, _disabledRenderer}) {
        each->setVisible(each == renderer);
        // Hidden sprites are fitted too, each by its own size, since the three pictures may differ
        // in size. Zoom multiplies the fit of the shown one only: a fit of 2 with zoom 1.1 gives
        // 2.2.
        Vec2 scale = fitScale(each, _contentSize);
        float z = each == renderer ? zoom : 1.0f;
        each->setScale(scale.x * z, scale.y * z);
        each->setPosition(center);
    }
    _titleRenderer->setPosition(center);
    // The title is zoomed but not stretched, so its text keeps its proportions when the button is
    // resized.
    _titleRenderer->setScale(zoom);
}

void Button::onPressStateChangedToNormal() {
    show(_normalRenderer, 1.0f);
}

void Button::onPressStateChangedToPressed() {
    if (hasPicture(_pressedRenderer)) {
        show(_pressedRenderer, 1.0f);
    } else {
        // Without a pressed picture the press is shown by enlarging the normal one: a _zoomScale
        // of 0.1 gives a zoom of 1.1.
        show(_normalRenderer, 1.0f + _zoomScale);
    }
}

void Button::onPressStateChangedToDisabled() {
    show(hasPicture(_disabledRenderer) ? _disabledRenderer : _normalRenderer, 1.0f);
}

void Button::onSizeChanged() {
    // A size change can arrive from Widget::init, before the sprites exist.
    if (!_normalRenderer)
        return;  // still initialising
    updatePressState();
}

// --- title ------------------------------------------------------------------------

void Button::setTitleText(const std::string& text) {
    _titleRenderer->setString(text);
    // With a normal picture the natural size doesn't depend on the text, so no size change is
    // reported.
    if (!hasPicture(_normalRenderer))
        rendererSizeChanged();
}

const std::string& Button::getTitleText() const {
    return _titleRenderer->getString();
}

void Button::setTitleFontName(const std::string& name) {
    _titleFontName = name;
    _titleRenderer->setFontFile(name);
    if (!hasPicture(_normalRenderer))
        rendererSizeChanged();
}

void Button::setTitleFontSize(float size) {
    _titleRenderer->setFontSize(size);
    if (!hasPicture(_normalRenderer))
        rendererSizeChanged();
}

float Button::getTitleFontSize() const {
    return _titleRenderer->getFontSize();
}

void Button::setTitleColor(const Color3B& color) {
    // Color3B has no alpha, so the label's current alpha is carried over.
    _titleRenderer->setTextColor(Color4B(color, _titleRenderer->getTextColor().a));
}

Color3B Button::getTitleColor() const {
    const Color4B& c = _titleRenderer->getTextColor();
    return Color3B(c.r, c.g, c.b);
}

void Button::setTitleAlignment(TextHAlignment h, TextVAlignment v) {
    _titleRenderer->setAlignment(h, v);
}

}  // namespace ui
}  // namespace engine
