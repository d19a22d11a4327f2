#pragma once

#include <string>

#include "engine/draw/Label.h"
#include "engine/ui/Widget.h"

namespace engine {
namespace ui {

// A text widget over a Label. Its content size follows setString at once, unless it has a
// custom size (setTextAreaSize, or ignoreContentAdaptWithSize(false) with a content size):
// then the text wraps inside that area and is aligned in it. Touches off by default.
class Text : public Widget {
public:
    ENGINE_CREATE_FUNC(Text)
    static Text* create(const std::string& text, const std::string& fontName, float fontSize);
    bool init() override;

    void setString(const std::string& text);
    const std::string& getString() const { return _label->getString(); }
    size_t getStringLength() const;

    // A font file through the search paths, or a family name.
    void setFontName(const std::string& name);
    const std::string& getFontName() const { return _fontName; }
    void setFontSize(float size);
    float getFontSize() const { return _label->getFontSize(); }
    void setTextColor(const Color4B& color);
    const Color4B& getTextColor() const { return _label->getTextColor(); }
    void setTextHorizontalAlignment(TextHAlignment alignment);
    TextHAlignment getTextHorizontalAlignment() const { return _label->getHorizontalAlignment(); }
    void setTextVerticalAlignment(TextVAlignment alignment);
    TextVAlignment getTextVerticalAlignment() const { return _label->getVerticalAlignment(); }
    void setLineHeight(float height);
    float getLineHeight() const { return _label->getLineHeight(); }

    // Gives the text a custom size: it stops following the string.
    void setTextAreaSize(const Size& size);
    const Size& getTextAreaSize() const { return _customSize; }

    void enableOutline(const Color4B& color, int outlineSize = 1);
    void disableEffect();
    bool isOutlineEnabled() const { return _label->getOutlineSize() > 0; }
    int getOutlineSize() const { return _label->getOutlineSize(); }

    void setContentSize(const Size& size) override;
    void ignoreContentAdaptWithSize(bool ignore) override;
    Node* getVirtualRenderer() override { return _label; }
    Label* getLabel() const { return _label; }
    Size getVirtualRendererSize() const override;

protected:
    Text() { _ignoreSize = true; }
    void onSizeChanged() override;
    // The label wraps inside the custom size, or not at all while following the text.

    Label* _label = nullptr;
    std::string _fontName;
};

}  // namespace ui
}  // namespace engine
