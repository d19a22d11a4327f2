#pragma once

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

namespace engine {

class Texture2D;

// A rectangle of a texture (pixels from the top-left), as a sheet's frame list gives it.
class SpriteFrame : public Ref {
public:
    static SpriteFrame* create(Texture2D* texture, const Rect& rectPixels);
    static SpriteFrame* create(Texture2D* texture, const Rect& rectPixels, const Vec2& offset,
                               const Size& originalSize);
    ~SpriteFrame() override;
    Texture2D* getTexture() const { return _texture; }
    const Rect& getRect() const { return _rect; }
    // Offset of the trimmed rectangle's centre from the untrimmed picture's centre.
    const Vec2& getOffset() const { return _offset; }
    const Size& getOriginalSize() const { return _originalSize; }
    SpriteFrame* clone() const;

private:
    SpriteFrame() = default;
    Texture2D* _texture = nullptr;
    Rect _rect;
    Vec2 _offset;
    Size _originalSize;
};

}  // namespace engine
