#pragma once

#include <string>

#include "engine/draw/Label.h"
#include "engine/draw/Sprite.h"
#include "engine/ui/Widget.h"

namespace engine {
namespace ui {

// A button with a picture per state and an optional title. While held it shows the
// pressed picture, or the normal one zoomed a little when it has none; disabled (or not
// bright) it shows the disabled picture when it has one. Touch-enabled by default; the
// content size follows the normal picture (see Widget for custom sizes).
class Button : public Widget {
public:
    ENGINE_CREATE_FUNC(Button)
    static Button* create(const std::string& normal, const std::string& pressed = "",
                          const std::string& disabled = "",
                          TextureResType type = TextureResType::LOCAL);
    bool init() override;

    // Empty names leave that state without a picture.
    void loadTextures(const std::string& normal, const std::string& pressed,
                      const std::string& disabled, TextureResType type = TextureResType::LOCAL);
    void loadTextureNormal(const std::string& name, TextureResType type = TextureResType::LOCAL);
    void loadTexturePressed(const std::string& name, TextureResType type = TextureResType::LOCAL);
    void loadTextureDisabled(const std::string& name, TextureResType type = TextureResType::LOCAL);
    const std::string& getNormalFile() const { return _normalFile; }
    const std::string& getPressedFile() const { return _pressedFile; }
    const std::string& getDisabledFile() const { return _disabledFile; }
    Size getNormalTextureSize() const;

    Sprite* getRendererNormal() const { return _normalRenderer; }
    Sprite* getRendererClicked() const { return _pressedRenderer; }
    Sprite* getRendererDisabled() const { return _disabledRenderer; }
    // The sprite that shows now.
    Sprite* getShownRenderer() const;

    // How much larger the normal picture shows while held without a pressed picture.
    void setZoomScale(float scale) { _zoomScale = scale; }
    float getZoomScale() const { return _zoomScale; }

    void setTitleText(const std::string& text);
    const std::string& getTitleText() const;
    // A font file through the search paths, or a family name.
    void setTitleFontName(const std::string& name);
    const std::string& getTitleFontName() const { return _titleFontName; }
    void setTitleFontSize(float size);
    float getTitleFontSize() const;
    void setTitleColor(const Color3B& color);
    Color3B getTitleColor() const;
    void setTitleAlignment(TextHAlignment h, TextVAlignment v = TextVAlignment::CENTER);
    Label* getTitleRenderer() const { return _titleRenderer; }

    Node* getVirtualRenderer() override { return _normalRenderer; }
    Size getVirtualRendererSize() const override;

protected:
    Button();
    void onPressStateChangedToNormal() override;
    void onPressStateChangedToPressed() override;
    void onPressStateChangedToDisabled() override;
    void onSizeChanged() override;
    // Shows one renderer, scaled to the content size, times the zoom.
    void show(Sprite* renderer, float zoom);
    bool hasPicture(const Sprite* renderer) const;

    Sprite* _normalRenderer = nullptr;
    Sprite* _pressedRenderer = nullptr;
    Sprite* _disabledRenderer = nullptr;
    Label* _titleRenderer = nullptr;
    std::string _normalFile, _pressedFile, _disabledFile;
    std::string _titleFontName;
    float _zoomScale = 0.1f;
    float _zoomShown = 1.0f;
};

}  // namespace ui
}  // namespace engine
