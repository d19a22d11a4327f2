/*
 * Checks how the TextInput singleton passes keys to the delegate that has focus, and how UTF-8
 * text is shortened by whole characters. A recording delegate keeps its text and counts attach and
 * detach calls, while the fixture collects the focus changes reported to its listener. The
 * delegate deletes through the same UTF-8 function that the last test covers byte by byte.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/base/Utf8.h"
#include "engine/input/TextInput.h"

#include "EngineTestFixture.h"

using engine::TextInput;

namespace {

class RecordingField : public engine::TextInputDelegate {
public:
    void insertText(const std::string& utf8) override { text += utf8; }
    // Takes away a whole character, so one key press removes all three bytes of a Chinese
    // character.
    void deleteBackward() override { engine::utf8::removeLastCharacter(text); }
    void didAttachWithTextInput() override { ++attached; }
    void didDetachWithTextInput() override { ++detached; }
    std::string text;
    int attached = 0;
    int detached = 0;
};

class TextInputTest : public EngineTestFixture {
protected:
    void SetUp() override {
        EngineTestFixture::SetUp();
        // Changes are appended in order, so a test can compare the whole sequence and notice a
        // surplus report.
        TextInput::getInstance().setFocusListener(
            [this](bool focused) { focusChanges.push_back(focused); });
    }
    std::vector<bool> focusChanges;
};

TEST_F(TextInputTest, KeysReachOnlyTheFocusedField) {
    TextInput& input = TextInput::getInstance();
    RecordingField first, second;
    EXPECT_FALSE(input.insertText("x"));  // nobody has focus: dropped

    input.attach(&first);
    EXPECT_TRUE(input.insertText("猫a"));
    input.attach(&second);  // focus moves; the first one is told
    EXPECT_EQ(first.detached, 1);
    EXPECT_TRUE(input.insertText("b"));
    // Deletes the "b", so second ends up with "c" alone while first keeps what it had.
    EXPECT_TRUE(input.deleteBackward());
    EXPECT_TRUE(input.insertText("c"));

    EXPECT_EQ(first.text, "猫a");
    EXPECT_EQ(second.text, "c");
    // Moving focus between fields keeps the keyboard up: one change on, none between.
    EXPECT_EQ(focusChanges, std::vector<bool>{true});

    input.detach(&first);  // not focused: nothing happens
    EXPECT_EQ(input.getFocusedDelegate(), &second);
    input.detach(&second);
    EXPECT_FALSE(input.hasFocus());
    EXPECT_EQ(second.detached, 1);
    EXPECT_EQ(focusChanges, (std::vector<bool>{true, false}));
}

TEST_F(TextInputTest, ADestroyedFieldLosesFocus) {
    auto field = std::make_unique<RecordingField>();
    TextInput::getInstance().attach(field.get());
    // The field is destroyed while it has focus and without a detach call. Its destruction has to
    // clear the focus, or the singleton would keep a dangling pointer.
    field.reset();
    EXPECT_FALSE(TextInput::getInstance().hasFocus());
    EXPECT_FALSE(TextInput::getInstance().deleteBackward());
}

TEST(Utf8, RemovesWholeCharacters) {
    struct Case {
        std::string before, after;
    };
    // The last row has no lead byte at all: one byte goes and four stay, so the search backwards
    // must not swallow the whole run.
    const Case cases[] = {
        {"", ""},
        {"a", ""},
        {"ab", "a"},
        {"a猫", "a"},                // three bytes
        {"x\xF0\x9F\x98\x80", "x"},  // four bytes
        {"é", ""},                   // two bytes
        {"a\x80", "a"},              // a stray continuation byte goes alone
        {"\x80\x80\x80\x80\x80", "\x80\x80\x80\x80"},
    };
    for (const Case& c : cases) {
        std::string text = c.before;
        // The result tells whether anything was removed, so it is false just for the empty text.
        EXPECT_EQ(engine::utf8::removeLastCharacter(text), !c.before.empty());
        EXPECT_EQ(text, c.after) << "from \"" << c.before << "\"";
    }
    // Three Chinese characters, a blank and a digit count as 5, although they take 11 bytes.
    EXPECT_EQ(engine::utf8::characterCount("已点击 1"), 5u);
}

}  // namespace
