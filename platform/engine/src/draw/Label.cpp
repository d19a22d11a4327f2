/*
 * Draws a block of text with Pango and Cairo in two stages. Setters that affect metrics call
 * relayout(), which pushes the fields into the Pango layout and then measures it to get the
 * content size and the text origin. Pixels come later: measuring only marks the surface dirty, and
 * draw() repaints the cached surface when that mark is set or the displayed colour has changed.
 * Setters may run before init() has made the layout, since relayout() returns at once without one
 * and init() lays out whatever the fields hold by then.
 */
#include "engine/draw/Label.h"

#include <algorithm>
#include <cmath>

#include <pango/pangocairo.h>

#include "engine/draw/Fonts.h"
#include "engine/render/Renderer.h"

namespace engine {

namespace {

PangoAlignment pangoAlignment(TextHAlignment alignment) {
    switch (alignment) {
        case TextHAlignment::CENTER:
            return PANGO_ALIGN_CENTER;
        case TextHAlignment::RIGHT:
            return PANGO_ALIGN_RIGHT;
        case TextHAlignment::LEFT:
            break;
    }
    return PANGO_ALIGN_LEFT;
}

// Multiplies two 0..255 channels, so the divisor is 255 * 255 = 65025: a channel of 255 under a
// tint of 128 gives 32640 / 65025, about 0.5. Alpha is not tinted, and node opacity is left to
// draw().
void setSourceColor(cairo_t* cr, const Color4B& color, const Color3B& tint) {
    cairo_set_source_rgba(cr, color.r * tint.r / 65025.0, color.g * tint.g / 65025.0,
                          color.b * tint.b / 65025.0, color.a / 255.0);
}

// Rounds up so that no partly covered pixel is lost, but forgives float noise: 100.0005 stays 100
// while 100.2 becomes 101. Zero stays zero, which renderSurface() treats as nothing to draw.
int pixelsFor(float points) {
    return int(std::ceil(points - 1e-3f));
}

}  // namespace

Label* Label::createWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                            const Size& dimensions, TextHAlignment hAlignment,
                            TextVAlignment vAlignment) {
    return engine::autoreleased(new Label(), [&](Label* label) {
        return label->initWithFont(text, fontFile, "", fontSize, dimensions, hAlignment,
                                   vAlignment);
    });
}

Label* Label::createWithTTF(const TTFConfig& config, const std::string& text,
                            TextHAlignment hAlignment, float maxLineWidth) {
    // Zero height lets the content grow with the text; a maxLineWidth of zero likewise means no
    // wrapping.
    Label* label = createWithTTF(text, config.fontFilePath, config.fontSize, Size(maxLineWidth, 0),
                                 hAlignment, TextVAlignment::TOP);
    // The label is already laid out here, so the outline triggers a second layout that adds its
    // margin to the size.
    if (label && config.outlineSize > 0) {
        label->enableOutline(Color4B::BLACK, config.outlineSize);
    }
    return label;
}

Label* Label::createWithSystemFont(const std::string& text, const std::string& family,
                                   float fontSize, const Size& dimensions,
                                   TextHAlignment hAlignment, TextVAlignment vAlignment) {
    return engine::autoreleased(new Label(), [&](Label* label) {
        return label->initWithFont(text, "", family, fontSize, dimensions, hAlignment, vAlignment);
    });
}

Label::~Label() {
    if (_layout) {
        g_object_unref(_layout);
    }
    if (_surface) {
        cairo_surface_destroy(_surface);
    }
}

bool Label::init() {
    if (!Node::init()) {
        return false;
    }
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    // A repeated init() keeps the existing layout, so the single unref in the destructor stays
    // balanced.
    if (!_layout) {
        _layout = pango_layout_new(fonts::sharedContext());
    }
    relayout();
    return _layout != nullptr;
}

// Stores all fields before calling init(), because init() performs the first layout from them.
bool Label::initWithFont(const std::string& text, const std::string& fontFile,
                         const std::string& family, float fontSize, const Size& dimensions,
                         TextHAlignment hAlignment, TextVAlignment vAlignment) {
    _text = text;
    _fontFile = fontFile;
    _systemFamily = family;
    // A font file takes precedence; the system family is used only when no file is given. It is
    // remembered either way, so setFontFile("") can return to it.
    _family = fontFile.empty() ? fonts::familyFor(family, FALLBACK_FAMILY)
                               : fonts::familyFor(fontFile, FALLBACK_FAMILY);
    // A size of zero or less keeps the value the field already has.
    _fontSize = fontSize > 0 ? fontSize : _fontSize;
    _dimensions = dimensions;
    _hAlignment = hAlignment;
    _vAlignment = vAlignment;
    return init();
}

void Label::setString(const std::string& text) {
    if (text == _text) {
        return;
    }
    _text = text;
    relayout();
}

// Replaces file and outline size but keeps the outline colour. There is no check for equal values,
// so each call lays the text out again.
void Label::setTTFConfig(const TTFConfig& config) {
    _fontFile = config.fontFilePath;
    _family = fonts::familyFor(_fontFile, FALLBACK_FAMILY);
    if (config.fontSize > 0) {
        _fontSize = config.fontSize;
    }
    _outlineSize = config.outlineSize > 0 ? config.outlineSize : 0;
    relayout();
}

TTFConfig Label::getTTFConfig() const {
    return TTFConfig(_fontFile, _fontSize, _outlineSize);
}

void Label::setFontFile(const std::string& fontFile) {
    // An empty name passes this test even when no file is set: it means going back to the system
    // family below.
    if (fontFile == _fontFile && !fontFile.empty()) {
        return;
    }
    _fontFile = fontFile;
    _family = fonts::familyFor(fontFile.empty() ? _systemFamily : fontFile, FALLBACK_FAMILY);
    relayout();
}

void Label::setSystemFontName(const std::string& family) {
    // Dropping the file makes getTTFConfig() report an empty path and stops a later setFontFile()
    // with the old name from being taken for no change.
    _fontFile.clear();
    _systemFamily = family;
    _family = fonts::familyFor(family, FALLBACK_FAMILY);
    relayout();
}

void Label::setFontName(const std::string& fontFileOrFamily) {
    // A slash or a dot marks a file: "fonts/a.ttf" goes to setFontFile(), a plain "Sans" to
    // setSystemFontName().
    bool isFile = fontFileOrFamily.find('/') != std::string::npos ||
                  fontFileOrFamily.find('.') != std::string::npos;
    if (isFile) {
        setFontFile(fontFileOrFamily);
    } else {
        setSystemFontName(fontFileOrFamily);
    }
}

void Label::setFontSize(float size) {
    if (size <= 0 || size == _fontSize) {
        return;
    }
    _fontSize = size;
    relayout();
}

void Label::setDimensions(float width, float height) {
    // Negative sizes become 0, which leaves that axis free to follow the text.
    Size dimensions(std::max(0.0f, width), std::max(0.0f, height));
    if (dimensions == _dimensions) {
        return;
    }
    _dimensions = dimensions;
    relayout();
}

void Label::setHorizontalAlignment(TextHAlignment alignment) {
    if (alignment == _hAlignment) {
        return;
    }
    _hAlignment = alignment;
    relayout();
}

void Label::setVerticalAlignment(TextVAlignment alignment) {
    if (alignment == _vAlignment) {
        return;
    }
    _vAlignment = alignment;
    relayout();
}

void Label::setAlignment(TextHAlignment h, TextVAlignment v) {
    if (h == _hAlignment && v == _vAlignment) {
        return;
    }
    _hAlignment = h;
    _vAlignment = v;
    relayout();
}

void Label::setLineHeight(float height) {
    // Zero, also the result of a negative height, restores the font's own line spacing.
    height = std::max(0.0f, height);
    if (height == _lineHeight) {
        return;
    }
    _lineHeight = height;
    relayout();
}

// Returns the height that was set or, failing that, the height of the first laid-out line. Pango
// measures in units of 1 / PANGO_SCALE, hence the division.
float Label::getLineHeight() const {
    if (_lineHeight > 0) {
        return _lineHeight;
    }
    if (!_layout) {
        return 0;
    }
    PangoLayoutIter* iter = pango_layout_get_iter(_layout);
    int y0 = 0, y1 = 0;
    pango_layout_iter_get_line_yrange(iter, &y0, &y1);
    pango_layout_iter_free(iter);
    return float(y1 - y0) / PANGO_SCALE;
}

void Label::setTextColor(const Color4B& color) {
    if (color == _textColor) {
        return;
    }
    _textColor = color;
    // Colour does not alter the metrics, so a repaint is enough and the layout is kept.
    _surfaceDirty = true;
}

void Label::enableOutline(const Color4B& color, int outlineSize) {
    // A negative size counts as no outline.
    outlineSize = std::max(0, outlineSize);
    if (color == _outlineColor && outlineSize == _outlineSize) {
        return;
    }
    _outlineColor = color;
    _outlineSize = outlineSize;
    relayout();
}

void Label::disableEffect() {
    if (_outlineSize == 0) {
        return;
    }
    _outlineSize = 0;
    relayout();
}

void Label::relayout() {
    if (!_layout) {
        return;
    }
    // The extents read by measure() depend on the font, width and attributes set here, so this has
    // to come first.
    configureLayout();
    measure();
}

void Label::configureLayout() {
    // The length is in bytes, not characters, as Pango expects for UTF-8 text.
    pango_layout_set_text(_layout, _text.c_str(), int(_text.size()));

    PangoFontDescription* font = pango_font_description_new();
    std::string families = _family;
    // Pango takes a comma-separated list and tries the families in order, so the fallback supplies
    // what the chosen one lacks. It is not listed twice when it already is the chosen one.
    if (_family != FALLBACK_FAMILY) {
        families += std::string(",") + FALLBACK_FAMILY;
    }
    pango_font_description_set_family(font, families.c_str());
    // An absolute size is in device units, so the font map's resolution does not scale it: size 24
    // is passed as 24 * PANGO_SCALE.
    pango_font_description_set_absolute_size(font, double(_fontSize) * PANGO_SCALE);
    pango_layout_set_font_description(_layout, font);
    pango_font_description_free(font);

    float outline = float(_outlineSize);
    // The outline takes room on both sides: a width of 200 with an outline of 3 leaves 194 for the
    // glyphs.
    float wrapWidth = _dimensions.width - 2 * outline;
    if (_dimensions.width > 0) {
        // Held at 1 or more, because Pango reads a width of -1 as "do not wrap". A width of 4 with
        // an outline of 3 would otherwise come out as -2.
        pango_layout_set_width(_layout, int(std::max(1.0f, wrapWidth) * PANGO_SCALE));
        // Breaks between words where possible and inside a word that is wider than the line.
        pango_layout_set_wrap(_layout, PANGO_WRAP_WORD_CHAR);
    } else {
        // Clears any earlier width; lines then break only where the text itself breaks them.
        pango_layout_set_width(_layout, -1);
    }
    pango_layout_set_alignment(_layout, pangoAlignment(_hAlignment));

    // The list is built anew each time, so a line height set earlier disappears once _lineHeight
    // is back to 0. The list takes over the inserted attribute, and the layout holds its own
    // reference to the list, so ours is dropped below.
    PangoAttrList* attributes = pango_attr_list_new();
    if (_lineHeight > 0) {
        pango_attr_list_insert(attributes,
                               pango_attr_line_height_new_absolute(int(_lineHeight * PANGO_SCALE)));
    }
    pango_layout_set_attributes(_layout, attributes);
    pango_attr_list_unref(attributes);
}

// Derives content size and text origin from the layout. With a logical size of 80x20, an outline
// of 2 and no dimensions the content is 84x24. If the height is fixed at 50, spare is 50 - 4 - 20
// = 26, and centred text moves down by 13.
void Label::measure() {
    PangoRectangle logical;
    pango_layout_get_pixel_extents(_layout, nullptr, &logical);
    float outline = float(_outlineSize);
    ++_layoutCount;
    _surfaceDirty = true;

    // Pango gives even empty text the height of a line, so the size is taken from the dimensions
    // instead and may be zero.
    if (_text.empty()) {
        _textX = _textY = 0;
        setContentSize(_dimensions);
        return;
    }
    float width = _dimensions.width > 0 ? _dimensions.width : logical.width + 2 * outline;
    float height = _dimensions.height > 0 ? _dimensions.height : logical.height + 2 * outline;
    // Negative when the text is taller than the box: CENTER then overflows at both ends, BOTTOM at
    // the top, and TOP at the bottom.
    float spare = height - 2 * outline - logical.height;
    float down = _vAlignment == TextVAlignment::TOP      ? 0
                 : _vAlignment == TextVAlignment::CENTER ? spare / 2
                                                         : spare;
    // With a fixed width, logical.x is the shift that alignment produced inside the wrap width and
    // must stay. Without one it is removed, so the text starts right after the outline.
    _textX = outline - (_dimensions.width > 0 ? 0 : logical.x);
    _textY = outline + down - logical.y;
    setContentSize(Size(width, height));
}

void Label::renderSurface() {
    // Cleared before the early return below, so a label with nothing to show is not rendered again
    // on each draw.
    _surfaceDirty = false;
    // Remembered because the colour is baked into the pixels; draw() compares it to notice a
    // change of tint.
    _renderedColor = getDisplayedColor();
    int w = pixelsFor(getContentSize().width);
    int h = pixelsFor(getContentSize().height);
    if (_text.empty() || w <= 0 || h <= 0) {
        if (_surface) {
            cairo_surface_destroy(_surface);
        }
        _surface = nullptr;
        return;
    }
    // The surface is reused while its pixel size stays the same.
    if (!_surface || cairo_image_surface_get_width(_surface) != w ||
        cairo_image_surface_get_height(_surface) != h) {
        if (_surface) {
            cairo_surface_destroy(_surface);
        }
        _surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    }
    cairo_t* cr = cairo_create(_surface);
    // A reused surface still holds the previous text, so it is wiped before normal blending is
    // switched back on.
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    cairo_paint(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    // The outline goes first so that the fill painted afterwards covers the half of the stroke
    // lying inside the glyphs.
    if (_outlineSize > 0) {
        cairo_move_to(cr, _textX, _textY);
        pango_cairo_layout_path(cr, _layout);
        setSourceColor(cr, _outlineColor, _renderedColor);
        // The stroke is centred on the glyph edge: twice the width shows the full outline.
        cairo_set_line_width(cr, 2.0 * _outlineSize);
        // Round joins avoid long spikes at sharp glyph corners.
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke(cr);
    }
    // Stroking consumed the path and its current point, so the origin has to be set again.
    cairo_move_to(cr, _textX, _textY);
    setSourceColor(cr, _textColor, _renderedColor);
    pango_cairo_show_layout(cr, _layout);
    cairo_destroy(cr);
    cairo_surface_flush(_surface);
    ++_renderCount;
}

void Label::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
    if (_text.empty()) {
        return;
    }
    // Opacity is not part of this test: it is applied when the surface is drawn, so fading a label
    // does not render the text anew.
    if (_surfaceDirty || _renderedColor != getDisplayedColor()) {
        renderSurface();
    }
    if (!_surface) {
        return;
    }
    // Drawing at the surface's own pixel size keeps the scale at one. For a content height of 23.4
    // the surface is 24 high and rise is -0.6, so the extra part hangs below the content.
    float w = float(cairo_image_surface_get_width(_surface));
    float h = float(cairo_image_surface_get_height(_surface));
    // Whole pixels may reach past the content's top; keep the text's top at the content's.
    float rise = getContentSize().height - h;
    renderer.drawSurface(_surface, Size(w, h), nodeToWorld * AffineTransform::translation(0, rise),
                         getDisplayedOpacity());
}

}  // namespace engine
