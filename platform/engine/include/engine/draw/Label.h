#pragma once

#include <string>

#include "engine/core/Node.h"

typedef struct _cairo_surface cairo_surface_t;
typedef struct _PangoLayout PangoLayout;

namespace engine {

enum class TextHAlignment { LEFT, CENTER, RIGHT };
enum class TextVAlignment { TOP, CENTER, BOTTOM };

struct TTFConfig {
    std::string fontFilePath;
    float fontSize = 12;
    int outlineSize = 0;
    TTFConfig() = default;
    TTFConfig(const std::string& path, float size, int outline = 0)
        : fontFilePath(path), fontSize(size), outlineSize(outline) {}
};

// Text laid out by Pango. The content size follows every change at once; the text is
// drawn into a cached surface again only when something that shows has changed.
// A font file is registered with fontconfig and its family used; a missing one falls
// back to the CJK family (one log line per file). Anchor (0.5, 0.5).
class Label : public Node {
public:
    static constexpr const char* FALLBACK_FAMILY = "WenQuanYi Micro Hei";

    ENGINE_CREATE_FUNC(Label)
    static Label* createWithTTF(const std::string& text, const std::string& fontFile,
                                float fontSize, const Size& dimensions = Size::ZERO,
                                TextHAlignment hAlignment = TextHAlignment::LEFT,
                                TextVAlignment vAlignment = TextVAlignment::TOP);
    static Label* createWithTTF(const TTFConfig& config, const std::string& text,
                                TextHAlignment hAlignment = TextHAlignment::LEFT,
                                float maxLineWidth = 0);
    static Label* createWithSystemFont(const std::string& text, const std::string& family,
                                       float fontSize, const Size& dimensions = Size::ZERO,
                                       TextHAlignment hAlignment = TextHAlignment::LEFT,
                                       TextVAlignment vAlignment = TextVAlignment::TOP);
    ~Label() override;
    bool init() override;

    virtual void setString(const std::string& text);
    const std::string& getString() const { return _text; }

    // A font file (looked up through the search paths) or a family name.
    void setTTFConfig(const TTFConfig& config);
    TTFConfig getTTFConfig() const;
    void setFontFile(const std::string& fontFile);
    const std::string& getFontFile() const { return _fontFile; }
    void setSystemFontName(const std::string& family);
    // A font file when the name looks like a path ("fonts/a.ttf"), else a family.
    void setFontName(const std::string& fontFileOrFamily);
    const std::string& getSystemFontName() const { return _systemFamily; }
    // The family Pango is asked for.
    const std::string& getFontFamily() const { return _family; }
    void setFontSize(float size);
    float getFontSize() const { return _fontSize; }

    // Wraps inside the width; a height of 0 follows the text. 0 means no limit.
    void setDimensions(float width, float height);
    Size getDimensions() const { return _dimensions; }
    void setMaxLineWidth(float width) { setDimensions(width, _dimensions.height); }
    void setHorizontalAlignment(TextHAlignment alignment);
    void setVerticalAlignment(TextVAlignment alignment);
    void setAlignment(TextHAlignment h) { setHorizontalAlignment(h); }
    void setAlignment(TextHAlignment h, TextVAlignment v);
    TextHAlignment getHorizontalAlignment() const { return _hAlignment; }
    TextVAlignment getVerticalAlignment() const { return _vAlignment; }
    // Points between baselines; 0 is the font's own.
    void setLineHeight(float height);
    float getLineHeight() const;

    void setTextColor(const Color4B& color);
    const Color4B& getTextColor() const { return _textColor; }
    // An outline of the given width in pixels around every glyph.
    void enableOutline(const Color4B& color, int outlineSize = 1);
    void disableEffect();
    int getOutlineSize() const { return _outlineSize; }

    // How many times the text has been laid out and drawn into its surface.
    unsigned getLayoutCount() const { return _layoutCount; }
    unsigned getRenderCount() const { return _renderCount; }

    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

protected:
    Label() = default;
    bool initWithFont(const std::string& text, const std::string& fontFile,
                      const std::string& family, float fontSize, const Size& dimensions,
                      TextHAlignment hAlignment, TextVAlignment vAlignment);
    // Lays the text out again and sets the content size at once.
    void relayout();
    void configureLayout();
    void measure();
    void renderSurface();

    std::string _text;
    std::string _fontFile;
    std::string _systemFamily;
    std::string _family = FALLBACK_FAMILY;
    float _fontSize = 12;
    Size _dimensions;
    TextHAlignment _hAlignment = TextHAlignment::LEFT;
    TextVAlignment _vAlignment = TextVAlignment::TOP;
    float _lineHeight = 0;
    Color4B _textColor = Color4B::WHITE;
    Color4B _outlineColor = Color4B::BLACK;
    int _outlineSize = 0;

    PangoLayout* _layout = nullptr;
    // Where the laid-out text sits in the content, pixels from the top-left.
    float _textX = 0, _textY = 0;
    cairo_surface_t* _surface = nullptr;
    bool _surfaceDirty = true;
    Color3B _renderedColor;
    unsigned _layoutCount = 0;
    unsigned _renderCount = 0;
};

}  // namespace engine
