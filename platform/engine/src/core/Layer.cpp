/*
 * Sets up window-sized layers and a variant that fills its rectangle with one colour. The creation
 * and init paths of the coloured layer meet in initWithColor, which runs the base set-up and then
 * stores size, colour and opacity in the node. Drawing reads the displayed values back, so a
 * cascading parent tints and fades the fill.
 */
#include "engine/core/Layer.h"

#include "engine/core/Director.h"
#include "engine/render/Renderer.h"

namespace engine {

bool Layer::init() {
    if (!Node::init())
        return false;
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    setContentSize(Director::getInstance()->getWinSize());
    return true;
}

LayerColor* LayerColor::create(const Color4B& color) {
    Size size = Director::getInstance()->getWinSize();
    return create(color, size.width, size.height);
}

LayerColor* LayerColor::create(const Color4B& color, float width, float height) {
    return engine::autoreleased(new LayerColor(), [&](LayerColor* layer) {
        return layer->initWithColor(color, width, height);
    });
}

bool LayerColor::init() {
    Size size = Director::getInstance()->getWinSize();
    return initWithColor(Color4B(0, 0, 0, 0), size.width, size.height);
}

bool LayerColor::initWithColor(const Color4B& color, float width, float height) {
    if (!Layer::init())
        return false;
    // Replaces the window size that Layer::init has just set, so it must come after that call.
    setContentSize(Size(width, height));
    setColor(Color3B(color.r, color.g, color.b));
    setOpacity(color.a);
    return true;
}

void LayerColor::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
    const Color3B& color = getDisplayedColor();
    renderer.fillRect(Rect(0, 0, _contentSize.width, _contentSize.height), nodeToWorld,
                      Color4B(color, getDisplayedOpacity()));
}

}  // namespace engine
