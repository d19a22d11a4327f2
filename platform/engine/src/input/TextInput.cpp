#include "engine/input/TextInput.h"

namespace engine {

TextInputDelegate::~TextInputDelegate() {
    // A delegate that goes away must not keep the focus.
    TextInput::getInstance().detach(this);
}

TextInput& TextInput::getInstance() {
    static TextInput instance;
    return instance;
}

void TextInput::attach(TextInputDelegate* delegate) {
    if (delegate == _focused)
        return;
    TextInputDelegate* previous = _focused;
    _focused = nullptr;
    if (previous)
        previous->didDetachWithTextInput();
    _focused = delegate;
    if (_focused)
        _focused->didAttachWithTextInput();
    if ((previous != nullptr) != (_focused != nullptr))
        notifyFocus(_focused != nullptr);
}

void TextInput::detach(TextInputDelegate* delegate) {
    if (delegate == nullptr || delegate != _focused)
        return;
    _focused = nullptr;
    delegate->didDetachWithTextInput();
    notifyFocus(false);
}

void TextInput::detachAll() {
    detach(_focused);
}

bool TextInput::insertText(const std::string& utf8) {
    if (!_focused || utf8.empty())
        return _focused != nullptr;
    _focused->insertText(utf8);
    return true;
}

bool TextInput::deleteBackward() {
    if (!_focused)
        return false;
    _focused->deleteBackward();
    return true;
}

void TextInput::notifyFocus(bool focused) {
    if (_focusListener)
        _focusListener(focused);
}

}  // namespace engine
