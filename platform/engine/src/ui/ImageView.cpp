/*
 * Shows one picture through a child sprite that is stretched over the widget's content size.
 * Loading a texture or choosing a part of it changes the sprite's own size, which is reported
 * through rendererSizeChanged, while onSizeChanged turns the resulting content size into a scale
 * and a centre.
 */
#include "engine/ui/ImageView.h"

#include "engine/draw/Sprite.h"

namespace engine {
namespace ui {

ImageView* ImageView::create(const std::string& name, TextureResType type) {
    ImageView* view = create();
    if (view)
        view->loadTexture(name, type);
    return view;
}

bool ImageView::init() {
    if (!Widget::init())
        return false;
    _renderer = Sprite::create();
    if (!_renderer)
        return false;
    Node::addChild(_renderer, 0);
    rendererSizeChanged();
    return true;
}

void ImageView::loadTexture(const std::string& name, TextureResType type) {
    _file = loadSpriteTexture(_renderer, name, type) ? name : "";
    rendererSizeChanged();
}

void ImageView::setTextureRect(const Rect& rectPixels) {
    _renderer->setTextureRect(rectPixels);
    rendererSizeChanged();
}

const Rect& ImageView::getTextureRect() const {
    return _renderer->getTextureRect();
}

Node* ImageView::getVirtualRenderer() {
    return _renderer;
}

Size ImageView::getVirtualRendererSize() const {
    // Gives zero while init has not created the sprite yet.
    return _renderer ? _renderer->getContentSize() : Size::ZERO;
}

void ImageView::onSizeChanged() {
    if (!_renderer)
        return;
    const Size& own = _renderer->getContentSize();
    // A 50 wide picture in a 200 wide widget gets an x scale of 4. An empty side keeps scale 1 to
    // avoid a division by zero.
    _renderer->setScale(own.width > 0 ? _contentSize.width / own.width : 1,
                        own.height > 0 ? _contentSize.height / own.height : 1);
    _renderer->setPosition(_contentSize.width / 2, _contentSize.height / 2);
}

}  // namespace ui
}  // namespace engine
