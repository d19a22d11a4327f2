#pragma once

#include <string>

#include "engine/base/Utf8.h"
#include "engine/draw/Label.h"
#include "engine/input/TextInput.h"
#include "engine/ui/Widget.h"

namespace engine {

class EventListenerTouchOneByOne;

namespace ui {

// A one-line text input. A tap on it (released inside) gives it the keyboard focus of the
// engine's TextInput; it lets the focus go on a touch anywhere else, on a typed line end,
// on detachWithIME, and when it leaves the scene. Keyboard text and deletions arrive
// through TextInput while it has the focus. Events through the widget-event listener:
// ATTACH_WITH_IME, DETACH_WITH_IME, INSERT_TEXT (text was added), DELETE_BACKWARD (a
// character was removed). setString changes the text silently.
//
// With no text it shows the placeholder in the placeholder colour; in password mode every
// character shows as the password character. Touch-enabled by default; the content size
// follows what it shows unless it has a custom size (setTextAreaSize or
// ignoreContentAdaptWithSize(false)); setTouchAreaEnabled with setTouchSize gives it a
// touch area of its own around its centre.
class TextField : public Widget, public TextInputDelegate {
public:
    enum class EventType {
        ATTACH_WITH_IME = 0,
        DETACH_WITH_IME = 1,
        INSERT_TEXT = 2,
        DELETE_BACKWARD = 3
    };

    ENGINE_CREATE_FUNC(TextField)
    static TextField* create(const std::string& placeholder, const std::string& fontName,
                             float fontSize);
    bool init() override;
    ~TextField() override;

    void setString(const std::string& text);
    const std::string& getString() const { return _text; }
    size_t getStringLength() const { return utf8::characterCount(_text); }
    // For the runner's text command: replaces the text as if it had been typed (cut to the
    // maximum length) and sends INSERT_TEXT. The focus does not change.
    void insertTextAsTyped(const std::string& utf8);

    void setPlaceHolder(const std::string& text);
    const std::string& getPlaceHolder() const { return _placeholder; }
    void setPlaceHolderColor(const Color4B& color);
    const Color4B& getPlaceHolderColor() const { return _placeholderColor; }
    void setTextColor(const Color4B& color);
    const Color4B& getTextColor() const { return _textColor; }

    void setFontName(const std::string& name);
    const std::string& getFontName() const { return _fontName; }
    void setFontSize(float size);
    float getFontSize() const { return _label->getFontSize(); }
    void setTextHorizontalAlignment(TextHAlignment alignment);
    TextHAlignment getTextHorizontalAlignment() const { return _label->getHorizontalAlignment(); }
    void setTextVerticalAlignment(TextVAlignment alignment);
    TextVAlignment getTextVerticalAlignment() const { return _label->getVerticalAlignment(); }
    void setTextAreaSize(const Size& size);

    // In characters; typing stops there.
    void setMaxLengthEnabled(bool enabled) { _maxLengthEnabled = enabled; }
    bool isMaxLengthEnabled() const { return _maxLengthEnabled; }
    void setMaxLength(int length) { _maxLength = length; }
    int getMaxLength() const { return _maxLength; }

    void setPasswordEnabled(bool enabled);
    bool isPasswordEnabled() const { return _passwordEnabled; }
    // The character shown for each character of a password (the first of the text given).
    void setPasswordStyleText(const std::string& text);
    const std::string& getPasswordStyleText() const { return _passwordCharacter; }

    void setTouchAreaEnabled(bool enabled) { _touchAreaEnabled = enabled; }
    void setTouchSize(const Size& size) { _touchSize = size; }
    const Size& getTouchSize() const { return _touchSize; }
    bool hitTest(const Vec2& worldPoint) const override;

    // Takes or lets go of the keyboard focus.
    void attachWithIME();
    void detachWithIME();
    bool isAttachedWithIME() const { return _attached; }

    void setContentSize(const Size& size) override;
    void ignoreContentAdaptWithSize(bool ignore) override;
    Node* getVirtualRenderer() override { return _label; }
    Label* getLabel() const { return _label; }
    Size getVirtualRendererSize() const override;

    // TextInputDelegate.
    void insertText(const std::string& utf8) override;
    void deleteBackward() override;
    void didAttachWithTextInput() override;
    void didDetachWithTextInput() override;

    void onExit() override;

protected:
    TextField();
    void onTouchEnded(Touch* touch, Event* event) override;
    void onSizeChanged() override;
    // The text cut to the maximum length.
    std::string limited(const std::string& text) const;
    void refreshLabel();
    void watchTouchesElsewhere(bool watch);

    Label* _label = nullptr;
    std::string _text;
    std::string _placeholder;
    Color4B _placeholderColor = Color4B(127, 127, 127, 255);
    Color4B _textColor = Color4B::WHITE;
    std::string _fontName;
    bool _maxLengthEnabled = false;
    int _maxLength = 0;
    bool _passwordEnabled = false;
    std::string _passwordCharacter = "*";
    bool _touchAreaEnabled = false;
    Size _touchSize;
    bool _attached = false;
    RefPtr<EventListenerTouchOneByOne> _elsewhereListener;
};

}  // namespace ui
}  // namespace engine
