/*
 * Checks how a text widget sizes itself around its label, and how a text field takes the focus,
 * receives typed text and reports it. The field tests tap the field to attach it, then type
 * through the shared TextInput, which passes the text to whichever delegate holds the focus. The
 * recorder keeps the event numbers in order, so a test can tell a silent change from one that is
 * announced.
 */
#include <gtest/gtest.h>

#include "engine/input/TextInput.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextField.h"

#include "UiFixture.h"

using namespace engine;
using namespace engine::ui;
using Events = std::vector<int>;

namespace {

// The recorder stores plain ints, so the enumerators are cast once here to be compared with its
// list.
constexpr int ATTACH = static_cast<int>(TextField::EventType::ATTACH_WITH_IME);
constexpr int DETACH = static_cast<int>(TextField::EventType::DETACH_WITH_IME);
constexpr int INSERT = static_cast<int>(TextField::EventType::INSERT_TEXT);
constexpr int DELETE = static_cast<int>(TextField::EventType::DELETE_BACKWARD);

using TextTest = UiTest;

TEST_F(TextTest, ContentSizeFollowsTheStringAtOnce) {
    Text* text = Text::create("Hi", "Sans", 24);
    Size shortSize = text->getContentSize();
    EXPECT_GT(shortSize.width, 0);
    text->setString("Hi there, a longer line");
    EXPECT_GT(text->getContentSize().width, shortSize.width);
    EXPECT_EQ(text->getContentSize(), text->getLabel()->getContentSize());
    // The label sits in the middle of the widget, so its position has to be worked out again
    // whenever the string changes the size.
    EXPECT_EQ(text->getLabel()->getPosition(),
              Vec2(text->getContentSize().width / 2, text->getContentSize().height / 2));

    // A document's size alone does not fix it.
    text->setContentSize(Size(300, 100));
    // With no custom area set, the next string measures the widget afresh, and the 300 x 100 given
    // above is lost.
    text->setString("Hi");
    EXPECT_EQ(text->getContentSize(), shortSize);
}

TEST_F(TextTest, CustomSizeKeepsTheAreaAndWrapsInside) {
    Text* text = Text::create("one two three four five six seven", "Sans", 24);
    float oneLine = text->getContentSize().height;
    // Setting an area also switches off sizing by content; from here on strings of any length
    // leave the widget at 80 x 200 and wrap inside it.
    text->setTextAreaSize(Size(80, 200));
    EXPECT_FALSE(text->isIgnoreContentAdaptWithSize());
    EXPECT_EQ(text->getContentSize(), Size(80, 200));
    EXPECT_EQ(text->getTextAreaSize(), Size(80, 200));
    text->setString("short");
    EXPECT_EQ(text->getContentSize(), Size(80, 200));
    text->setString("one two three four five six seven");
    EXPECT_EQ(text->getLabel()->getDimensions(), Size(80, 200));

    // Going back to sizing by content must also lift the label's 80-point wrap width, or the
    // height would stay that of several lines.
    text->ignoreContentAdaptWithSize(true);
    EXPECT_FLOAT_EQ(text->getContentSize().height, oneLine) << "back to one line";
}

TEST_F(TextTest, PropertiesReadBack) {
    // No test here writes this font into the resource folder; the name must still read back
    // exactly as it was given.
    Text* text = Text::create("x", "fonts/missing.ttf", 20);
    text->setFontSize(30);
    text->setTextColor(Color4B(1, 2, 3, 255));
    text->setTextHorizontalAlignment(TextHAlignment::RIGHT);
    text->setTextVerticalAlignment(TextVAlignment::BOTTOM);
    text->enableOutline(Color4B::BLACK, 3);
    EXPECT_EQ(text->getFontName(), "fonts/missing.ttf");
    EXPECT_FLOAT_EQ(text->getFontSize(), 30);
    EXPECT_EQ(text->getTextColor(), Color4B(1, 2, 3, 255));
    EXPECT_EQ(text->getTextHorizontalAlignment(), TextHAlignment::RIGHT);
    EXPECT_EQ(text->getTextVerticalAlignment(), TextVAlignment::BOTTOM);
    EXPECT_TRUE(text->isOutlineEnabled());
    EXPECT_EQ(text->getVirtualRenderer(), text->getLabel());
    EXPECT_FALSE(text->isTouchEnabled());
    // Three characters that take nine bytes in UTF-8; the length counts characters.
    text->setString("日本語");
    EXPECT_EQ(text->getStringLength(), 3u);
}

class TextFieldTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        _field = TextField::create("code here", "Sans", 28);
        // The field is sized by its label, so a separate touch area gives the taps a fixed target
        // whatever the text is.
        _field->setTouchAreaEnabled(true);
        _field->setTouchSize(Size(300, 60));
        _field->setPosition(320, 600);  // touch area (170..470, 570..630)
        _recorder.watch(_field);
        scene()->addChild(_field);
    }

    // Text typed here goes to the focused delegate, not to a field the test names, so a test has
    // to attach one first.
    TextInput& input() { return TextInput::getInstance(); }

    TextField* _field = nullptr;
    Recorder _recorder;
};

TEST_F(TextFieldTest, ATapAttachesAndTypingArrives) {
    tap(320, 600);
    EXPECT_TRUE(_field->isAttachedWithIME());
    EXPECT_EQ(input().getFocusedDelegate(), _field);
    EXPECT_EQ(_recorder.events, (Events{ATTACH}));

    input().insertText("ab");
    input().insertText("好");
    EXPECT_EQ(_field->getString(), "ab好");
    // Removes one whole character, although this one is three bytes long in UTF-8.
    input().deleteBackward();
    EXPECT_EQ(_field->getString(), "ab");
    EXPECT_EQ(_recorder.events, (Events{ATTACH, INSERT, INSERT, DELETE}));
}

TEST_F(TextFieldTest, ATouchElsewhereDetaches) {
    tap(320, 600);
    tap(320, 100);
    EXPECT_FALSE(_field->isAttachedWithIME());
    EXPECT_FALSE(input().hasFocus());
    EXPECT_EQ(_recorder.events, (Events{ATTACH, DETACH}));
    // Without a focused delegate the input reports false and the field's text stays as it was.
    EXPECT_FALSE(input().insertText("x"));
    EXPECT_EQ(_field->getString(), "");

    // A touch on the field itself keeps the focus.
    tap(320, 600);
    tap(330, 605);
    EXPECT_TRUE(_field->isAttachedWithIME());
}

TEST_F(TextFieldTest, ATouchOnAButtonElsewhereDetachesAndStillClicks) {
    writePng("ok.png", 100, 60);
    Button* ok = Button::create("ok.png");
    ok->setPosition(320, 300);
    int clicks = 0;
    ok->addClickEventListener([&clicks](Ref*) { ++clicks; });
    scene()->addChild(ok);

    tap(320, 600);
    // The same touch does two things: it takes the focus from the field and it is still delivered
    // to the button, which counts its click.
    tap(320, 300);
    EXPECT_FALSE(_field->isAttachedWithIME());
    EXPECT_EQ(clicks, 1);
}

TEST_F(TextFieldTest, LineEndFinishesTyping) {
    tap(320, 600);
    // The line end is not stored. The text before it arrives as one INSERT, and then the field
    // detaches, which gives the order checked below.
    input().insertText("42\n");
    EXPECT_EQ(_field->getString(), "42");
    EXPECT_FALSE(_field->isAttachedWithIME());
    EXPECT_EQ(_recorder.events, (Events{ATTACH, INSERT, DETACH}));
}

TEST_F(TextFieldTest, ReleaseOutsideDoesNotAttach) {
    down(320, 600);
    // Well below the touch area, whose lower edge is at y 570, so the release is no tap on the
    // field.
    move(320, 200);
    up(320, 200);
    EXPECT_FALSE(_field->isAttachedWithIME());
    EXPECT_TRUE(_recorder.events.empty());
}

TEST_F(TextFieldTest, MaxLengthCountsCharacters) {
    _field->setMaxLengthEnabled(true);
    _field->setMaxLength(3);
    tap(320, 600);
    input().insertText("日本");
    // Two of the three places are taken, so only the first of these characters fits. A part that
    // fits still sends INSERT; the "x" after it finds no room and sends nothing.
    input().insertText("語です");
    EXPECT_EQ(_field->getString(), "日本語");
    input().insertText("x");
    EXPECT_EQ(_recorder.countEvent(INSERT), 2) << "nothing more fitted";
}

TEST_F(TextFieldTest, DeleteOnEmptySendsNothing) {
    tap(320, 600);
    input().deleteBackward();
    EXPECT_EQ(_recorder.events, (Events{ATTACH}));
}

TEST_F(TextFieldTest, SetStringIsSilentAndTypedTextReplacesAndTells) {
    _field->setString("silent");
    EXPECT_TRUE(_recorder.events.empty());
    EXPECT_EQ(_field->getString(), "silent");

    _field->setMaxLengthEnabled(true);
    _field->setMaxLength(5);
    // Replaces the whole string rather than adding to it: "silent" goes, and "ABCDEFG" is cut to
    // the limit of 5. Unlike setString it sends INSERT, and it needs no focus.
    _field->insertTextAsTyped("ABCDEFG");
    EXPECT_EQ(_field->getString(), "ABCDE");
    EXPECT_EQ(_recorder.events, (Events{INSERT}));
    EXPECT_FALSE(_field->isAttachedWithIME()) << "the focus does not change";
}

TEST_F(TextFieldTest, ShowsPlaceholderOrTextOrPasswordMask) {
    Label* label = _field->getLabel();
    _field->setPlaceHolderColor(Color4B(100, 100, 100, 255));
    EXPECT_EQ(label->getString(), "code here");
    // One label shows both the placeholder and the text, so its colour has to change along with
    // what it shows.
    EXPECT_EQ(label->getTextColor(), Color4B(100, 100, 100, 255));
    EXPECT_EQ(_field->getContentSize(), label->getContentSize());

    _field->setTextColor(Color4B(0, 0, 0, 255));
    _field->setString("abc");
    EXPECT_EQ(label->getString(), "abc");
    EXPECT_EQ(label->getTextColor(), Color4B(0, 0, 0, 255));

    _field->setPasswordEnabled(true);
    EXPECT_EQ(label->getString(), "***");
    // Only the first character of the style text serves as the mask, repeated once for each
    // character of the real string.
    _field->setPasswordStyleText("●x");
    EXPECT_EQ(label->getString(), "●●●");
    EXPECT_EQ(_field->getString(), "abc");
}

TEST_F(TextFieldTest, LeavingTheSceneDropsTheFocus) {
    tap(320, 600);
    // Removal from the scene is a normal detach, so the listener hears of it, unlike the
    // destruction tested next.
    _field->removeFromParent();
    EXPECT_FALSE(input().hasFocus());
    EXPECT_EQ(_recorder.events, (Events{ATTACH, DETACH}));
}

TEST_F(TextFieldTest, DestroyedFieldLetsGoOfTheFocusQuietly) {
    TextField* other = TextField::create("", "Sans", 20);
    // Never added to a scene, the field lives on this hold until the release below; the frame run
    // after that lets the last hold go.
    other->retain();
    int events = 0;
    other->addEventListener([&events](Ref*, int) { ++events; });
    other->attachWithIME();
    EXPECT_EQ(events, 1);
    other->release();
    runFrames(1);
    EXPECT_FALSE(input().hasFocus());
    // Still the one event from attaching: a field being destroyed gives up the focus without
    // calling its listener.
    EXPECT_EQ(events, 1);
    tap(10, 10);  // the field's watcher for touches elsewhere is gone too
}

}  // namespace
