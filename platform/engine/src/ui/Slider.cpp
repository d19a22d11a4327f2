/*
 * Lets a ball be moved along a bar to choose a whole percentage from 0 to 100. percentAt() turns a
 * touch into a percentage and moveTo() applies it, sending an event only for a change.
 * layoutRenderers() then derives the bar's scale, the visible part of the progress picture and the
 * ball's place from _percent and the content size. The ball is one node carrying three pictures,
 * of which the press state shows one.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Touch.h"
#include "engine/draw/Sprite.h"

namespace engine {
namespace ui {

Slider::Slider() {
    _touchEnabled = true;
    _ignoreSize = true;
}

// Loads no progress picture; until one is loaded, layoutRenderers() has nothing to cut.
Slider* Slider::create(const std::string& bar, const std::string& ball, TextureResType type) {
    Slider* slider = create();
    if (!slider)
        return nullptr;
    slider->loadBarTexture(bar, type);
    slider->loadSlidBallTextureNormal(ball, type);
    return slider;
}

bool Slider::init() {
    if (!Widget::init())
        return false;
    _barRenderer = Sprite::create();
    _progressRenderer = Sprite::create();
    _ball = Node::create();
    _ballNormal = Sprite::create();
    _ballPressed = Sprite::create();
    _ballDisabled = Sprite::create();
    if (!_barRenderer || !_progressRenderer || !_ball || !_ballNormal || !_ballPressed ||
        !_ballDisabled) {
        return false;
    }
    // Anchored at its left middle, so the picture extends rightwards from the slider's left edge.
    _progressRenderer->setAnchorPoint(Vec2(0, 0.5f));
    _ball->setCascadeOpacityEnabled(true);
    _ball->setCascadeColorEnabled(true);
    _ball->addChild(_ballNormal);
    _ball->addChild(_ballPressed);
    _ball->addChild(_ballDisabled);
    Node::addChild(_barRenderer, 0);
    Node::addChild(_progressRenderer, 0);
    Node::addChild(_ball, 0);
    updatePressState();
    rendererSizeChanged();
    return true;
}

void Slider::loadBarTexture(const std::string& name, TextureResType type) {
    loadSpriteTexture(_barRenderer, name, type);
    rendererSizeChanged();
}

void Slider::loadProgressBarTexture(const std::string& name, TextureResType type) {
    loadSpriteTexture(_progressRenderer, name, type);
    // Taken before any cut, because layoutRenderers() narrows the sprite's rect and has to start
    // from the full picture each time.
    _progressFullRect = _progressRenderer->getTextureRect();
    layoutRenderers();
}

void Slider::loadSlidBallTextures(const std::string& normal, const std::string& pressed,
                                  const std::string& disabled, TextureResType type) {
    loadSlidBallTextureNormal(normal, type);
    loadSlidBallTexturePressed(pressed, type);
    loadSlidBallTextureDisabled(disabled, type);
}

void Slider::loadSlidBallTextureNormal(const std::string& name, TextureResType type) {
    loadSpriteTexture(_ballNormal, name, type);
    // The picture shown depends on which textures exist, so a load has to repeat the choice.
    updatePressState();
}

void Slider::loadSlidBallTexturePressed(const std::string& name, TextureResType type) {
    loadSpriteTexture(_ballPressed, name, type);
    updatePressState();
}

void Slider::loadSlidBallTextureDisabled(const std::string& name, TextureResType type) {
    loadSpriteTexture(_ballDisabled, name, type);
    updatePressState();
}

// Clamps values out of range and sends no event. setPercentAsMoved() sends one even when the value
// stays the same.
void Slider::setPercent(int percent) {
    _percent = std::clamp(percent, 0, 100);
    layoutRenderers();
}

void Slider::setPercentAsMoved(int percent) {
    setPercent(percent);
    sendWidgetEvent(static_cast<int>(EventType::ON_PERCENTAGE_CHANGED));
}

bool Slider::hitTest(const Vec2& worldPoint) const {
    if (Widget::hitTest(worldPoint))
        return true;
    const Sprite* ball = _ballNormal->getTexture() ? _ballNormal : nullptr;
    if (!ball)
        return false;
    // The ball can stick out past the bar, as at 0 percent, where its node sits on the left edge,
    // and it has to be reachable there. The sprite's box is in its parent's coordinates, so the
    // point is converted to the space of _ball.
    Vec2 inBall = _ball->convertToNodeSpace(worldPoint);
    return ball->getBoundingBox().containsPoint(inBall);
}

int Slider::percentAt(const Vec2& worldPoint) const {
    // A slider without width keeps its value instead of dividing by zero.
    if (_contentSize.width <= 0)
        return _percent;
    float x = convertToNodeSpace(worldPoint).x;
    // At width 200, x 130 gives 65, and points past either end give 0 or 100.
    return std::clamp(static_cast<int>(std::lround(x / _contentSize.width * 100)), 0, 100);
}

void Slider::moveTo(int percent) {
    if (percent == _percent)
        return;
    setPercent(percent);
    sendWidgetEvent(static_cast<int>(EventType::ON_PERCENTAGE_CHANGED));
}

bool Slider::onTouchBegan(Touch* touch, Event* event) {
    if (!Widget::onTouchBegan(touch, event))
        return false;
    // Asked after the base handler, so a touch given up while that ran does not move the ball.
    // Otherwise the ball jumps to the finger at once, without waiting for a move.
    if (isTouchHeld())
        moveTo(percentAt(touch->getLocation()));
    return true;
}

void Slider::onTouchMoved(Touch* touch, Event* event) {
    Widget::onTouchMoved(touch, event);
    if (isTouchHeld())
        moveTo(percentAt(touch->getLocation()));
}

void Slider::showBall(Sprite* shown) {
    for (Sprite* sprite : {_ballNormal, _ballPressed, _ballDisabled}) {
        sprite->setVisible(sprite == shown);
    }
}

void Slider::onPressStateChangedToNormal() {
    showBall(_ballNormal);
}

void Slider::onPressStateChangedToPressed() {
    // Without a pressed picture the normal one stays, so the ball does not vanish under the
    // finger.
    showBall(_ballPressed->getTexture() ? _ballPressed : _ballNormal);
}

void Slider::onPressStateChangedToDisabled() {
    showBall(_ballDisabled->getTexture() ? _ballDisabled : _ballNormal);
}

Node* Slider::getVirtualRenderer() {
    return _barRenderer;
}

Size Slider::getVirtualRendererSize() const {
    return _barRenderer ? _barRenderer->getContentSize() : Size::ZERO;
}

void Slider::onSizeChanged() {
    layoutRenderers();
}

void Slider::layoutRenderers() {
    // The pictures do not exist before init(), and a size change that early has nothing to lay
    // out.
    if (!_barRenderer)
        return;
    const float w = _contentSize.width, h = _contentSize.height;
    const Size& bar = _barRenderer->getContentSize();
    _barRenderer->setScale(bar.width > 0 ? w / bar.width : 1, bar.height > 0 ? h / bar.height : 1);
    _barRenderer->setPosition(w / 2, h / 2);

    // The progress picture shows its left part, as far as the ball.
    float fraction = _percent / 100.0f;
    if (_progressRenderer->getTexture()) {
        Rect cut = _progressFullRect;
        // With a picture 100 wide, a slider 200 wide and 25 percent, the cut is 25 wide. The scale
        // of 2 comes from the full width, not the cut, and draws it 50 wide, just up to the ball
        // at 50.
        cut.size.width = _progressFullRect.size.width * fraction;
        _progressRenderer->setTextureRect(cut);
        const Size& full = _progressFullRect.size;
        _progressRenderer->setScale(full.width > 0 ? w / full.width : 1,
                                    full.height > 0 ? h / full.height : 1);
    }
    _progressRenderer->setPosition(0, h / 2);
    _ball->setPosition(w * fraction, h / 2);
}

}  // namespace ui
}  // namespace engine
