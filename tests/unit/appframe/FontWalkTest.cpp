/*
 * Checks how Localization::configureUI walks a node tree and resizes its texts and button titles,
 * then how CSUtils and ScreenFlow build labels and screens with the language's font. The walk
 * carries a running factor from sibling to sibling, marks in a node's custom property can change
 * it, and the new size is that factor times the size the node had before. The expected sizes
 * therefore depend on the order in which the fixture adds its children, and are read back by path
 * after one walk.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/documents/NodeReader.h"
#include "engine/draw/Label.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

#include "AppFrameFixture.h"
#include "common/AlertLayerReader.h"
#include "common/CSUtils.h"
#include "common/ScreenFlow.h"
#include "kz/Localization.h"
#include "kz/UserData.h"

namespace {

using engine::ui::Button;
using engine::ui::Text;

constexpr float BASE_SIZE = 20;

Text* addText(engine::Node* parent, const std::string& name, const std::string& custom) {
    Text* text = Text::create("文字", "WenQuanYi Micro Hei", BASE_SIZE);
    text->setName(name);
    engine::setCustomProperty(text, custom);
    parent->addChild(text);
    return text;
}

Button* addButton(engine::Node* parent, const std::string& name, const std::string& custom) {
    Button* button = Button::create();
    button->setTitleText("按钮");
    button->setTitleFontName("WenQuanYi Micro Hei");
    button->setTitleFontSize(BASE_SIZE);
    button->setName(name);
    engine::setCustomProperty(button, custom);
    parent->addChild(button);
    return button;
}

// Siblings in the order the walk meets them, with a subtree in the middle.
class FontWalkTest : public AppFrameTest {
protected:
    void SetUp() override {
        AppFrameTest::SetUp();
        _root = engine::Node::create();
        // No scene owns this tree, so the retain keeps it alive past the autorelease; TearDown
        // pairs it with a release.
        _root->retain();
        // Unmarked nodes follow marked ones to show what a mark does to later siblings, so moving
        // or inserting a child here can change the expected sizes.
        addText(_root, "Plain", "");
        addText(_root, "Scaled", "scale_1.5");
        addButton(_root, "FixedButton", "no_size_change");
        addText(_root, "AfterFixedButton", "");
        engine::Node* group = engine::Node::create();
        group->setName("Group");
        _root->addChild(group);
        addText(group, "GroupFirst", "");
        addText(group, "GroupScaled", "scale_2");
        addText(_root, "AfterGroup", "");
        addText(_root, "ZeroScale", "scale_0");
        addText(_root, "BadScale", "scale_1_5");
        addText(_root, "Fixed", "no_size_change");
        addText(_root, "AfterFixed", "");
        addButton(_root, "Button", "");
    }
    void TearDown() override {
        _root->release();
        AppFrameTest::TearDown();
    }

    // A path that leads to neither a text nor a button fails the test and returns 0, which no
    // expected size equals.
    float sizeOf(const std::string& path) const {
        engine::Node* node = find(_root, path);
        if (auto* text = dynamic_cast<Text*>(node))
            return text->getFontSize();
        if (auto* button = dynamic_cast<Button*>(node))
            return button->getTitleFontSize();
        ADD_FAILURE() << "no text or button at " << path;
        return 0;
    }

    engine::Node* _root = nullptr;
};

struct WalkCase {
    int languageCode;
    const char* font;
    float plain;  // the language's own factor times the base size
};

class FontWalkByLanguageTest : public FontWalkTest,
                               public ::testing::WithParamInterface<WalkCase> {};

TEST_P(FontWalkByLanguageTest, TheRunningFactorFollowsTextsInChildOrder) {
    const WalkCase& c = GetParam();
    // The language has to be set before the walk, which takes its font and starting factor from
    // it.
    kz::UserData::getInstance()->setLanguageCode(c.languageCode);
    Localization::configureUI(_root);

    EXPECT_FLOAT_EQ(sizeOf("Plain"), c.plain);
    // A mark replaces the running factor and does not multiply it: 1.5 x 20 = 30 for every
    // language here, where 1.2 x 1.5 x 20 would be 36.
    EXPECT_FLOAT_EQ(sizeOf("Scaled"), 30);
    // A button's mark keeps its own size and leaves the factor alone.
    EXPECT_FLOAT_EQ(sizeOf("FixedButton"), 20);
    EXPECT_FLOAT_EQ(sizeOf("AfterFixedButton"), 30);
    // A subtree starts from the running factor; its changes stay inside it.
    EXPECT_FLOAT_EQ(sizeOf("Group/GroupFirst"), 30);
    // Again replaced, not multiplied: 2 x 20 = 40, where 1.5 x 2 x 20 would be 60.
    EXPECT_FLOAT_EQ(sizeOf("Group/GroupScaled"), 40);
    EXPECT_FLOAT_EQ(sizeOf("AfterGroup"), 30);
    // "scale_0" is not above the smallest factor; "scale_1_5" has three parts.
    EXPECT_FLOAT_EQ(sizeOf("ZeroScale"), 30);
    EXPECT_FLOAT_EQ(sizeOf("BadScale"), 30);
    // A text's mark resets the factor for itself and what follows.
    EXPECT_FLOAT_EQ(sizeOf("Fixed"), 20);
    // The reset goes to 1 and not to the language's own factor, which would give 24 for codes 2
    // and 3.
    EXPECT_FLOAT_EQ(sizeOf("AfterFixed"), 20);
    EXPECT_FLOAT_EQ(sizeOf("Button"), 20);

    EXPECT_EQ(_root->getChildByName<Text*>("Plain")->getFontName(), c.font);
    EXPECT_EQ(_root->getChildByName<Button*>("Button")->getTitleFontName(), c.font);
    EXPECT_EQ(CSUtils::getDefaultFontName(), c.font);
}

// Codes 2 and 3 enlarge by 1.2, so 20 becomes 24; codes 4 and 7 keep the base size.
INSTANTIATE_TEST_SUITE_P(Languages, FontWalkByLanguageTest,
                         ::testing::Values(WalkCase{2, "fonts/DFPWaWa-B5.ttf", 24},
                                           WalkCase{3, "fonts/DFPWaWaW5-GB.TTF", 24},
                                           WalkCase{4, "fonts/GelPenUpright.ttf", 20},
                                           WalkCase{7, "fonts/GelPenUpright.ttf", 20}));

// With code 1 the walk changes neither font nor size, not even for the text marked scale_1.5, yet
// the default font name is still the language's own.
TEST_F(FontWalkTest, JapaneseDocumentsStayAsTheyAre) {
    kz::UserData::getInstance()->setLanguageCode(1);
    Localization::configureUI(_root);
    EXPECT_FLOAT_EQ(sizeOf("Plain"), 20);
    EXPECT_FLOAT_EQ(sizeOf("Scaled"), 20);
    EXPECT_EQ(_root->getChildByName<Text*>("Plain")->getFontName(), "WenQuanYi Micro Hei");
    EXPECT_EQ(CSUtils::getDefaultFontName(), "fonts/keifont.ttf");
}

class CSUtilsTest : public AppFrameTest {};

TEST_F(CSUtilsTest, ReplaceLabelTakesTheTextsPlaceNameAndBox) {
    kz::UserData::getInstance()->setLanguageCode(3);
    engine::Node* parent = engine::Node::create();
    Text* text = Text::create("一段很长的说明文字", "WenQuanYi Micro Hei", 30);
    text->setName("MessageText");
    text->setAnchorPoint(engine::Vec2(0.5f, 1));
    text->setPosition(engine::Vec2(100, 200));
    text->setTextAreaSize(engine::Size(300, 100));
    text->setTextHorizontalAlignment(engine::TextHAlignment::CENTER);
    text->setTextVerticalAlignment(engine::TextVAlignment::BOTTOM);
    text->setTextColor(engine::Color4B(200, 10, 20, 255));
    parent->addChild(text);

    // The text leaves its parent here and may be freed, so the checks below compare with literal
    // values and not with the old node.
    engine::Label* label = CSUtils::replaceLabel(parent, text, false, engine::Color4B::WHITE);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(parent->getChildrenCount(), 1u);
    EXPECT_EQ(parent->getChildByName("MessageText"), label);
    EXPECT_EQ(label->getString(), "一段很长的说明文字");
    EXPECT_EQ(label->getFontFile(), "fonts/DFPWaWaW5-GB.TTF");
    EXPECT_FLOAT_EQ(label->getFontSize(), 30);
    EXPECT_EQ(label->getAnchorPoint(), engine::Vec2(0.5f, 1));
    EXPECT_EQ(label->getPosition(), engine::Vec2(100, 200));
    // The label's box is 20 wider than the text's 300; the height is kept.
    EXPECT_EQ(label->getDimensions(), engine::Size(320, 100));
    EXPECT_EQ(label->getHorizontalAlignment(), engine::TextHAlignment::CENTER);
    EXPECT_EQ(label->getVerticalAlignment(), engine::TextVAlignment::BOTTOM);
    EXPECT_EQ(label->getTextColor(), engine::Color4B(200, 10, 20, 255));
    EXPECT_EQ(label->getOutlineSize(), 0);

    Text* outlined = Text::create("描边", "WenQuanYi Micro Hei", 24);
    outlined->setTextAreaSize(engine::Size(200, 40));
    parent->addChild(outlined);
    engine::Label* second = CSUtils::replaceLabel(parent, outlined, true, engine::Color4B::BLUE);
    // The flag decides the outline: size 0 without it, 3 with it.
    EXPECT_EQ(second->getOutlineSize(), 3);
}

TEST_F(CSUtilsTest, CreateNodeWithVisibleSizeFitsTheVisibleAreaOrGivesNull) {
    director()->setDesignResolutionSize(640, 1136, engine::ResolutionPolicy::SHOW_ALL);
    EXPECT_EQ(ScreenFlow::loadDocumentWithVisibleSize("common/NoSuchLayer.csb"), nullptr);

    // Registered before the load, so that the loader can find the alert's reader when the document
    // asks for it.
    engine::DocumentLoader::getInstance()->registerReader(AlertLayerReader::NAME,
                                                          AlertLayerReader::getInstance);
    engine::Node* root = ScreenFlow::loadDocumentWithVisibleSize("common/AlertLayer.csb");
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->getPosition(), director()->getVisibleOrigin());
    EXPECT_EQ(root->getContentSize(), director()->getVisibleSize());
    // Localised: the message text is in the language's font.
    auto* text = root->getChildByName("Popup")->getChildByName<Text*>("MessageText");
    // Still a Text here: the root is in no scene, and the swap to a label happens when the alert
    // enters one.
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->getFontName(), CSUtils::getDefaultFontName());
    AlertLayerReader::purge();
}

}  // namespace
