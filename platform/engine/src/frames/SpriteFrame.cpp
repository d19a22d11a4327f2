#include "engine/frames/SpriteFrame.h"

#include "engine/base/Log.h"
#include "engine/render/Texture2D.h"

namespace engine {

SpriteFrame* SpriteFrame::create(Texture2D* texture, const Rect& rectPixels) {
    return create(texture, rectPixels, Vec2::ZERO, rectPixels.size);
}

SpriteFrame* SpriteFrame::create(Texture2D* texture, const Rect& rectPixels, const Vec2& offset,
                                 const Size& originalSize) {
    if (!texture) {
        log("SpriteFrame: no texture for the frame");
        return nullptr;
    }
    auto* frame = new SpriteFrame();
    frame->_texture = texture;
    texture->retain();
    frame->_rect = rectPixels;
    frame->_offset = offset;
    frame->_originalSize = originalSize;
    frame->autorelease();
    return frame;
}

SpriteFrame::~SpriteFrame() {
    if (_texture)
        _texture->release();
}

SpriteFrame* SpriteFrame::clone() const {
    return create(_texture, _rect, _offset, _originalSize);
}

}  // namespace engine
