#pragma once

#include <string>

#include "engine/ui/Widget.h"

namespace engine {
namespace ui {

// A panel: a rectangle with an optional background colour (solid or a two-colour gradient)
// and background picture, drawn under all of its children, that may clip its children to
// its rectangle. Anchor (0, 0); touches off by default. A touch-enabled panel claims and
// swallows touches inside it, so a full-screen one keeps everything beneath from reacting.
//
// The background colour's opacity is the panel's own: at 0 the panel draws nothing of
// itself, while its children draw as they are. The node opacity (setOpacity) multiplies the
// background and, through the cascade, the children.
class Layout : public Widget {
public:
    enum class BackGroundColorType { NONE = 0, SOLID = 1, GRADIENT = 2 };

    ENGINE_CREATE_FUNC(Layout)
    bool init() override;
    ~Layout() override;

    void setBackGroundColorType(BackGroundColorType type) { _colorType = type; }
    BackGroundColorType getBackGroundColorType() const { return _colorType; }
    void setBackGroundColor(const Color3B& color) { _color = color; }
    const Color3B& getBackGroundColor() const { return _color; }
    // The gradient runs from start to end along the vector (default (0, -1): top to bottom).
    void setBackGroundColor(const Color3B& start, const Color3B& end);
    const Color3B& getBackGroundStartColor() const { return _startColor; }
    const Color3B& getBackGroundEndColor() const { return _endColor; }
    void setBackGroundColorVector(const Vec2& vector) { _gradientVector = vector; }
    const Vec2& getBackGroundColorVector() const { return _gradientVector; }
    void setBackGroundColorOpacity(uint8_t opacity) { _colorOpacity = opacity; }
    uint8_t getBackGroundColorOpacity() const { return _colorOpacity; }

    // Drawn at its own size in the middle of the panel; an empty name removes it.
    void setBackGroundImage(const std::string& name, TextureResType type = TextureResType::LOCAL);
    const std::string& getBackGroundImageFile() const { return _imageFile; }
    void removeBackGroundImage();
    Size getBackGroundImageTextureSize() const;

    virtual void setClippingEnabled(bool enabled) { _clippingEnabled = enabled; }
    bool isClippingEnabled() const { return _clippingEnabled; }

    void visit(Renderer& renderer, const AffineTransform& parentToWorld) override;

protected:
    Layout() = default;
    void drawBackground(Renderer& renderer, const AffineTransform& nodeToWorld);
    void drawGradient(Renderer& renderer, const AffineTransform& nodeToWorld, uint8_t alpha);

    BackGroundColorType _colorType = BackGroundColorType::NONE;
    Color3B _color = Color3B::WHITE;
    Color3B _startColor = Color3B::WHITE;
    Color3B _endColor = Color3B::WHITE;
    Vec2 _gradientVector = Vec2(0, -1);
    uint8_t _colorOpacity = 255;
    std::string _imageFile;
    // Drawn by the panel itself, not a child: it stays under every child.
    Sprite* _image = nullptr;
    bool _clippingEnabled = false;
};

}  // namespace ui
}  // namespace engine
