#include "engine/TextInput.h"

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

namespace utf8 {

namespace {
bool isContinuation(unsigned char byte) {
    return (byte & 0xC0) == 0x80;
}
}  // namespace

// Bytes a sequence takes by its lead byte; 0 for a byte that cannot lead.
size_t sequenceLength(unsigned char lead) {
    if (lead < 0x80)
        return 1;
    if ((lead & 0xE0) == 0xC0)
        return 2;
    if ((lead & 0xF0) == 0xE0)
        return 3;
    if ((lead & 0xF8) == 0xF0)
        return 4;
    return 0;
}

size_t lastCharacterStart(const std::string& text) {
    if (text.empty())
        return 0;
    const size_t last = text.size() - 1;
    size_t start = last;
    while (start > 0 && last - start < 3 &&
           isContinuation(static_cast<unsigned char>(text[start]))) {
        --start;
    }
    // A sequence that does not add up (stray or cut-off bytes) loses one byte at a time.
    if (sequenceLength(static_cast<unsigned char>(text[start])) != last - start + 1)
        return last;
    return start;
}

bool removeLastCharacter(std::string& text) {
    if (text.empty())
        return false;
    text.erase(lastCharacterStart(text));
    return true;
}

size_t characterCount(const std::string& text) {
    size_t count = 0;
    for (unsigned char byte : text) {
        if (!isContinuation(byte))
            ++count;
    }
    return count;
}

}  // namespace utf8

}  // namespace engine
