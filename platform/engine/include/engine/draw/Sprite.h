#pragma once

#include <string>

#include "engine/core/Node.h"

namespace engine {

class SpriteFrame;
class Texture2D;

// A picture: a rectangle of a texture (pixels from the top-left), drawn over the content
// size. Anchor (0.5, 0.5). Opacity is its own unless cascading is turned on.
class Sprite : public Node {
public:
    static Sprite* create();
    // Null (one log line) when the file is missing or unreadable.
    static Sprite* create(const std::string& file);
    static Sprite* create(const std::string& file, const Rect& rectPixels);
    static Sprite* createWithTexture(Texture2D* texture);
    static Sprite* createWithTexture(Texture2D* texture, const Rect& rectPixels);
    static Sprite* createWithSpriteFrame(SpriteFrame* frame);
    // Null (one log line) when the sprite-frame cache has no such frame.
    static Sprite* createWithSpriteFrameName(const std::string& frameName);
    ~Sprite() override;

    bool init() override;
    virtual bool initWithFile(const std::string& file);
    virtual bool initWithFile(const std::string& file, const Rect& rectPixels);
    virtual bool initWithTexture(Texture2D* texture);
    virtual bool initWithTexture(Texture2D* texture, const Rect& rectPixels);
    virtual bool initWithSpriteFrame(SpriteFrame* frame);
    virtual bool initWithSpriteFrameName(const std::string& frameName);

    // Both reset the texture rectangle and the content size to the whole image. A missing
    // file logs one line and leaves the sprite as it was.
    virtual void setTexture(const std::string& file);
    virtual void setTexture(Texture2D* texture);
    Texture2D* getTexture() const { return _texture; }
    // Pixels from the top-left; the content size becomes the rectangle's size.
    virtual void setTextureRect(const Rect& rectPixels);
    const Rect& getTextureRect() const { return _rect; }

    virtual void setSpriteFrame(SpriteFrame* frame);
    // A name the sprite-frame cache lacks logs one line and changes nothing.
    virtual void setSpriteFrame(const std::string& frameName);
    // The frame the sprite shows now (made from texture and rectangle when none was set).
    virtual SpriteFrame* getSpriteFrame() const;
    bool isFrameDisplayed(SpriteFrame* frame) const;

    void setFlippedX(bool flipped) { _flippedX = flipped; }
    void setFlippedY(bool flipped) { _flippedY = flipped; }
    bool isFlippedX() const { return _flippedX; }
    bool isFlippedY() const { return _flippedY; }

    // Where the texture rectangle sits inside the content (trimmed sheet frames).
    const Vec2& getOffsetPosition() const { return _offsetPosition; }

    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

protected:
    Sprite() = default;
    void setTextureRect(const Rect& rectPixels, const Vec2& offset, const Size& untrimmedSize);
    void replaceTexture(Texture2D* texture);
    void forgetFrame();

    Texture2D* _texture = nullptr;
    Rect _rect;
    Vec2 _offsetPosition;
    Vec2 _frameOffset;
    mutable SpriteFrame* _spriteFrame = nullptr;
    bool _flippedX = false;
    bool _flippedY = false;
};

}  // namespace engine
