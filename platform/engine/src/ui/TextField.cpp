/*
 * Keeps a string typed by the user and mirrors it into a child label, which shows the placeholder
 * while the string is empty and mask characters in password mode. Changes to the text, mask or
 * colours end in refreshLabel, so the label is never the source of the text. Focus is requested
 * from the shared TextInput, while the attach and detach callbacks set the attached flag, watch
 * for touches outside the field and send the widget events. Typed text and deletions come in
 * through insertText and deleteBackward.
 */
#include "engine/ui/TextField.h"

#include "engine/core/EventDispatcher.h"
#include "engine/core/EventListener.h"
#include "engine/core/Touch.h"

#include "LabelSizing.h"

namespace engine {
namespace ui {

TextField::TextField() {
    _touchEnabled = true;
    _ignoreSize = true;
}

TextField* TextField::create(const std::string& placeholder, const std::string& fontName,
                             float fontSize) {
    TextField* field = create();
    if (!field)
        return nullptr;
    field->setFontName(fontName);
    field->setFontSize(fontSize);
    field->setPlaceHolder(placeholder);
    return field;
}

bool TextField::init() {
    if (!Widget::init())
        return false;
    _label = Label::create();
    if (!_label)
        return false;
    // The qualified call runs Node's own addChild, whatever the widget classes override.
    // refreshLabel has to come after the label is stored, since it returns at once without one.
    Node::addChild(_label, 0);
    refreshLabel();
    return true;
}

TextField::~TextField() {
    // Nothing is told about a focus lost while going away.
    addEventListener(nullptr);
    // The watcher's callback captures this, so it must leave the dispatcher before the field is
    // gone.
    watchTouchesElsewhere(false);
    TextInput::getInstance().detach(this);
}

// --- text -------------------------------------------------------------------------

void TextField::setString(const std::string& text) {
    // Cut to the maximum length, but no event is sent: code that sets the text gets no INSERT_TEXT
    // back.
    _text = limited(text);
    refreshLabel();
}

// Replaces the whole text, unlike insertText, which appends, and sends INSERT_TEXT even when the
// text stays the same.
void TextField::insertTextAsTyped(const std::string& utf8) {
    _text = limited(utf8);
    refreshLabel();
    sendWidgetEvent(static_cast<int>(EventType::INSERT_TEXT));
}

// Counts characters by their lead bytes and cuts just before the first one over the limit, so no
// character is split. With a limit of 2, three two-byte characters start at 0, 2 and 4, and the
// first 4 bytes are kept. A limit of zero or less means no limit.
std::string TextField::limited(const std::string& text) const {
    if (!_maxLengthEnabled || _maxLength <= 0)
        return text;
    size_t characters = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if (utf8::isLeadByte(text[i]) && ++characters > static_cast<size_t>(_maxLength)) {
            return text.substr(0, i);
        }
    }
    return text;
}

void TextField::setPlaceHolder(const std::string& text) {
    _placeholder = text;
    refreshLabel();
}

void TextField::setPlaceHolderColor(const Color4B& color) {
    _placeholderColor = color;
    refreshLabel();
}

void TextField::setTextColor(const Color4B& color) {
    _textColor = color;
    refreshLabel();
}

void TextField::setFontName(const std::string& name) {
    _fontName = name;
    _label->setFontFile(name);
    rendererSizeChanged();
}

void TextField::setFontSize(float size) {
    _label->setFontSize(size);
    rendererSizeChanged();
}

void TextField::setTextHorizontalAlignment(TextHAlignment alignment) {
    _label->setHorizontalAlignment(alignment);
}

void TextField::setTextVerticalAlignment(TextVAlignment alignment) {
    _label->setVerticalAlignment(alignment);
}

void TextField::setTextAreaSize(const Size& size) {
    // Must be cleared first, because setContentSize passes this flag on when it sizes the label.
    _ignoreSize = false;
    setContentSize(size);
}

void TextField::setPasswordEnabled(bool enabled) {
    _passwordEnabled = enabled;
    refreshLabel();
}

void TextField::setPasswordStyleText(const std::string& text) {
    if (text.empty())
        return;
    // Keeps the first character only: the loop steps over its continuation bytes, so a three-byte
    // bullet given twice ends at byte 3. An empty string leaves the earlier mask in place.
    size_t end = 1;
    while (end < text.size() && !utf8::isLeadByte(text[end]))
        ++end;
    _passwordCharacter = text.substr(0, end);
    refreshLabel();
}

void TextField::refreshLabel() {
    if (!_label)
        return;
    // The placeholder is shown as it is, even in password mode.
    if (_text.empty()) {
        _label->setString(_placeholder);
        _label->setTextColor(_placeholderColor);
    } else {
        std::string shown;
        if (_passwordEnabled) {
            // One mask per character, not per byte, so the mask does not grow with multi-byte
            // text.
            for (size_t i = utf8::characterCount(_text); i > 0; --i)
                shown += _passwordCharacter;
        } else {
            shown = _text;
        }
        _label->setString(shown);
        _label->setTextColor(_textColor);
    }
    rendererSizeChanged();
}

// --- size -------------------------------------------------------------------------

void TextField::setContentSize(const Size& size) {
    if (_label)
        syncLabelDimensions(_label, _ignoreSize, size);
    Widget::setContentSize(size);
}

void TextField::ignoreContentAdaptWithSize(bool ignore) {
    // The new flag is passed directly because _ignoreSize has not been updated yet at this point.
    if (_label)
        syncLabelDimensions(_label, ignore, _customSize);
    Widget::ignoreContentAdaptWithSize(ignore);
}

Size TextField::getVirtualRendererSize() const {
    return _label ? _label->getContentSize() : Size::ZERO;
}

void TextField::onSizeChanged() {
    if (_label)
        _label->setPosition(_contentSize.width / 2, _contentSize.height / 2);
}

bool TextField::hitTest(const Vec2& worldPoint) const {
    if (!_touchAreaEnabled)
        return Widget::hitTest(worldPoint);
    Vec2 local = convertToNodeSpace(worldPoint);
    // The touch area is centred on the content: a 240x80 area on a 200x40 field starts at (-20,
    // -20).
    Rect area((_contentSize.width - _touchSize.width) / 2,
              (_contentSize.height - _touchSize.height) / 2, _touchSize.width, _touchSize.height);
    return area.containsPoint(local);
}

// --- focus ------------------------------------------------------------------------

void TextField::onTouchEnded(Touch* touch, Event* event) {
    // Worked out before the base class handles the end of the touch, which may change the held
    // state.
    bool tapped = isTouchHeld() && isTouchableAt(touch->getLocation());
    // Handlers run by the base class may drop the last outside reference; this one keeps the field
    // alive until attachWithIME is done.
    RefPtr<TextField> keep(this);
    Widget::onTouchEnded(touch, event);
    if (tapped)
        attachWithIME();
}

void TextField::attachWithIME() {
    TextInput::getInstance().attach(this);
}

void TextField::detachWithIME() {
    TextInput::getInstance().detach(this);
}

void TextField::didAttachWithTextInput() {
    // Flag and watcher are set before the event goes out, so a handler sees the field already
    // attached.
    _attached = true;
    watchTouchesElsewhere(true);
    sendWidgetEvent(static_cast<int>(EventType::ATTACH_WITH_IME));
}

void TextField::didDetachWithTextInput() {
    _attached = false;
    watchTouchesElsewhere(false);
    sendWidgetEvent(static_cast<int>(EventType::DETACH_WITH_IME));
}

void TextField::watchTouchesElsewhere(bool watch) {
    EventDispatcher* dispatcher = getEventDispatcher();
    if (!watch) {
        if (_elsewhereListener)
            dispatcher->removeEventListener(_elsewhereListener.get());
        _elsewhereListener.reset();
        return;
    }
    // Attaching again keeps the one listener, so it is not registered twice.
    if (_elsewhereListener)
        return;
    // Asked before every node's listener and never claims: it only sees where touches start.
    _elsewhereListener = EventListenerTouchOneByOne::create();
    _elsewhereListener->setSwallowTouches(false);
    _elsewhereListener->onTouchBegan = [this](Touch* touch, Event*) {
        // A field hidden through an ancestor loses focus on a touch anywhere, even one inside its
        // own area.
        if (!isAncestorsVisible() || !hitTest(touch->getLocation()))
            detachWithIME();
        return false;
    };
    dispatcher->addEventListenerWithFixedPriority(_elsewhereListener.get(), -1);
}

void TextField::insertText(const std::string& utf8) {
    // Only the text before the first line end is typed, and the line end itself gives up focus:
    // "ab\ncd" adds "ab" and drops "cd". Without a line end, substr takes the whole string.
    size_t lineEnd = utf8.find_first_of("\r\n");
    std::string typed = utf8.substr(0, lineEnd);
    if (!typed.empty()) {
        std::string before = _text;
        _text = limited(_text + typed);
        // When the field is already full the text comes back unchanged, and no event is sent.
        if (_text != before) {
            refreshLabel();
            sendWidgetEvent(static_cast<int>(EventType::INSERT_TEXT));
        }
    }
    if (lineEnd != std::string::npos)
        detachWithIME();
}

void TextField::deleteBackward() {
    if (!utf8::removeLastCharacter(_text))
        return;
    refreshLabel();
    sendWidgetEvent(static_cast<int>(EventType::DELETE_BACKWARD));
}

void TextField::onExit() {
    detachWithIME();
    Widget::onExit();
}

}  // namespace ui
}  // namespace engine
