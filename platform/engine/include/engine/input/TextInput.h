#pragma once

#include <cstddef>
#include <functional>
#include <string>

namespace engine {

// Whatever edits text from the keyboard (a text field with focus).
class TextInputDelegate {
public:
    virtual ~TextInputDelegate();
    // Text typed by the user, UTF-8 (one or more characters).
    virtual void insertText(const std::string& utf8) = 0;
    // The key that deletes the character before the caret.
    virtual void deleteBackward() = 0;
    // Focus arrives or leaves.
    virtual void didAttachWithTextInput() {}
    virtual void didDetachWithTextInput() {}
};

// Routes keyboard text to the one delegate that has focus. The desktop feeds it from its
// key events; a text field attaches when touched and detaches when done or destroyed.
class TextInput {
public:
    static TextInput& getInstance();

    // Gives focus to the delegate; the previous one loses it first.
    void attach(TextInputDelegate* delegate);
    // Drops focus if the delegate has it; otherwise nothing happens.
    void detach(TextInputDelegate* delegate);
    void detachAll();
    TextInputDelegate* getFocusedDelegate() const { return _focused; }
    bool hasFocus() const { return _focused != nullptr; }

    // False when no delegate has focus (the keys are dropped).
    bool insertText(const std::string& utf8);
    bool deleteBackward();

    // Told when focus comes or goes, so a front end can show or hide its keyboard.
    using FocusListener = std::function<void(bool focused)>;
    void setFocusListener(FocusListener listener) { _focusListener = std::move(listener); }

private:
    TextInput() = default;
    void notifyFocus(bool focused);
    TextInputDelegate* _focused = nullptr;
    FocusListener _focusListener;
};

}  // namespace engine
