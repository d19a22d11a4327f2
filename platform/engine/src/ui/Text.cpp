/*
 * Wraps a label as a widget whose size either follows the text or is fixed by the caller,
 * according to _ignoreSize. Setters that can change the measured size end in
 * rendererSizeChanged(), while colour and alignment go straight to the label.
 */
#include "engine/ui/Text.h"

#include "engine/base/Utf8.h"

#include "LabelSizing.h"

namespace engine {
namespace ui {

Text* Text::create(const std::string& string, const std::string& fontName, float fontSize) {
    Text* text = create();
    if (!text)
        return nullptr;
    text->setFontName(fontName);
    text->setFontSize(fontSize);
    text->setString(string);
    return text;
}

bool Text::init() {
    if (!Widget::init())
        return false;
    _label = Label::create();
    if (!_label)
        return false;
    Node::addChild(_label, 0);
    rendererSizeChanged();
    return true;
}

void Text::setString(const std::string& text) {
    _label->setString(text);
    rendererSizeChanged();
}

size_t Text::getStringLength() const {
    // Counts characters, not bytes: é takes two bytes in UTF-8 and counts as 1.
    return utf8::characterCount(_label->getString());
}

void Text::setFontName(const std::string& name) {
    _fontName = name;
    _label->setFontFile(name);
    rendererSizeChanged();
}

void Text::setFontSize(float size) {
    _label->setFontSize(size);
    rendererSizeChanged();
}

void Text::setTextColor(const Color4B& color) {
    _label->setTextColor(color);
}

void Text::setTextHorizontalAlignment(TextHAlignment alignment) {
    _label->setHorizontalAlignment(alignment);
}

void Text::setTextVerticalAlignment(TextVAlignment alignment) {
    _label->setVerticalAlignment(alignment);
}

void Text::setLineHeight(float height) {
    _label->setLineHeight(height);
    rendererSizeChanged();
}

void Text::setTextAreaSize(const Size& size) {
    // Written directly and first: ignoreContentAdaptWithSize(false) would hand the label the old
    // _customSize, and setContentSize() passes this flag on.
    _ignoreSize = false;
    setContentSize(size);
}

void Text::setContentSize(const Size& size) {
    // The label gets its dimensions before the base call, so that code measuring it from there
    // sees the new ones. Before init() there is no label to adjust.
    if (_label)
        syncLabelDimensions(_label, _ignoreSize, size);
    Widget::setContentSize(size);
}

void Text::ignoreContentAdaptWithSize(bool ignore) {
    // Takes the new flag from the argument, as _ignoreSize may still hold the old one until the
    // base call.
    if (_label)
        syncLabelDimensions(_label, ignore, _customSize);
    Widget::ignoreContentAdaptWithSize(ignore);
}

Size Text::getVirtualRendererSize() const {
    return _label ? _label->getContentSize() : Size::ZERO;
}

void Text::enableOutline(const Color4B& color, int outlineSize) {
    _label->enableOutline(color, outlineSize);
    rendererSizeChanged();
}

void Text::disableEffect() {
    _label->disableEffect();
    rendererSizeChanged();
}

void Text::onSizeChanged() {
    if (!_label)
        return;
    _label->setPosition(_contentSize.width / 2, _contentSize.height / 2);
}

}  // namespace ui
}  // namespace engine
