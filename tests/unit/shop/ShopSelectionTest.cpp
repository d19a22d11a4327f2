/*
 * Covers what happens between touching an item and the confirm dialog, along with the detail text
 * and the video button. A first tap selects an item and fills the detail box, and a second tap on
 * the same item opens the dialog unless it is a room already owned. Selecting in the other cell
 * moves the selection, and paging drops it, so either way the next tap counts as a first one.
 * Language and stored user data are set before the call that reads them, be it openShop() or
 * adjustLabel().
 */
#include "engine/core/Clock.h"
#include "engine/draw/Label.h"

#include "ShopTestFixture.h"
#include "common/CSUtils.h"
#include "kz/Localization.h"

namespace {

std::string detailOf(const ShopLayer* layer) {
    engine::Node* detail = layer->getChildByName("DetailNode");
    auto* label = detail ? detail->getChildByName<engine::Label*>("DetailTextLabel") : nullptr;
    return label ? label->getString() : "<none>";
}

}  // namespace

TEST_F(ShopTest, AFirstTapSelectsAndShowsTheDetails) {
    ShopLayer* layer = openShop();
    ASSERT_NE(layer, nullptr);
    // On the first page the index is row * 4 + slot - 1, so row 1, slot 2 is 1 * 4 + 2 - 1 = 5.
    const engine::ValueMap seed = layer->getItems()[5].asValueMap();
    tapItem(1, 2);
    EXPECT_EQ(layer->getSelectedIndex(), 5);
    EXPECT_EQ(layer->getSelectedRow(), 1);
    EXPECT_EQ(textOf(layer->getChildByName("DetailNode"), "TextLabel"),
              Localization::getShopItemTitle(seed.at("name").asString()));
    EXPECT_EQ(detailOf(layer),
              Localization::getShopItemDetail(seed.at("detail").asString(),
                                              Localization::getText(0), seed.at("price").asInt()));
    EXPECT_EQ(confirmLayer(), nullptr);
    EXPECT_EQ(effects(), std::vector<std::string>{"decision.mp3"});
}

// The detail box is never a blank frame: until an item is chosen (on entering, after paging)
// it says how to choose one, in the language in force.
TEST_F(ShopTest, TheEmptyDetailBoxHintsAtATapUntilAnItemIsSelected) {
    for (const auto& [language, hint] :
         {std::pair<int, const char*>{3, "点一下商品\n就能看到它的介绍哦"},
          std::pair<int, const char*>{4, "Tap an item\nto see what it is."}}) {
        SCOPED_TRACE(language);
        // Set before the shop is opened anew, as the hint is compared in the language the shop
        // opened with.
        user()->setLanguageCode(language);
        ShopLayer* layer = openShop();
        ASSERT_NE(layer, nullptr);
        engine::Node* detail = layer->getChildByName("DetailNode");
        EXPECT_EQ(layer->getSelectedIndex(), -1);
        EXPECT_TRUE(isShown(find(detail, "HintText")));
        EXPECT_EQ(textOf(detail, "HintText"), hint);
        tapItem(0, 1);
        EXPECT_FALSE(isShown(find(detail, "HintText")));
        // The checks below run without waiting for the slide: selection and hint must be reset
        // when paging starts, not when it ends.
        tap(layer->getChildByName("next"));
        EXPECT_EQ(layer->getSelectedIndex(), -1);
        EXPECT_TRUE(isShown(find(detail, "HintText")));
    }
}

TEST_F(ShopTest, GoldItemsNameTheGoldCurrency) {
    ShopLayer* layer = openShop();
    ASSERT_NE(layer, nullptr);
    // Called directly because index 39 is on page 4 (39 / 8) while the shop stands on page 0, so
    // there is no button to tap.
    layer->onItemSelected(0, 39);  // the silver pack, paid in gold
    const engine::ValueMap pack = layer->getItems()[39].asValueMap();
    // Guards the fixed index: if the item table is reordered, the test stops here instead of
    // checking another item's text.
    ASSERT_EQ(pack.at("id").asInt(), 17);
    EXPECT_EQ(detailOf(layer),
              Localization::getShopItemDetail(pack.at("detail").asString(),
                                              Localization::getText(1), pack.at("price").asInt()));
}

TEST_F(ShopTest, SelectingInOneCellClearsTheOtherCellsFrame) {
    ShopLayer* layer = openShop();
    ASSERT_NE(layer, nullptr);
    tapItem(0, 2);
    // The cell reports the slot framed in it, counted from 1, and 0 when none is.
    EXPECT_EQ(layer->getCell(0)->getCurNodeId(), 2);
    tapItem(1, 4);
    EXPECT_EQ(layer->getCell(0)->getCurNodeId(), 0);
    EXPECT_EQ(layer->getCell(1)->getCurNodeId(), 4);
    // Row 1, slot 4 is index 4 + 3 = 7. As it is a different item, this tap selects and opens no
    // dialog.
    EXPECT_EQ(layer->getSelectedIndex(), 7);
    EXPECT_EQ(confirmLayer(), nullptr);
}

TEST_F(ShopTest, TheSecondTapOpensTheDialogForThatItem) {
    ShopLayer* layer = openShop();
    ASSERT_NE(layer, nullptr);
    tapItem(0, 1);
    tapItem(0, 1);
    ShopConfirmLayer* dialog = confirmLayer();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->getItem().at("id").asInt(),
              layer->getItems()[0].asValueMap().at("id").asInt());
    // The dialog takes the touches: the items beneath do not react.
    tapItem(0, 3);
    // A touch that reached slot 3 would have moved the selection to index 2.
    EXPECT_EQ(layer->getSelectedIndex(), 0);
}

TEST_F(ShopTest, PagingClearsTheSelection) {
    ShopLayer* layer = openShop();
    ASSERT_NE(layer, nullptr);
    tapItem(0, 1);
    tap(find(layer, "next"));
    // Read while the new page is still sliding in, so the old selection is already gone by then.
    EXPECT_EQ(layer->getSelectedIndex(), -1);
    EXPECT_EQ(textOf(layer->getChildByName("DetailNode"), "TextLabel"), "");
    EXPECT_EQ(detailOf(layer), "");
    waitForSlide();
    // The item at the same place on the new page is a new selection, not a second tap.
    tapItem(0, 1);
    // Page 1 starts at index 8, so its first slot is 8 and not 0.
    EXPECT_EQ(layer->getSelectedIndex(), 8);
    EXPECT_EQ(confirmLayer(), nullptr);
}

TEST_F(ShopTest, AnOwnedRoomOpensNoDialog) {
    ShopLayer* layer = openShop();
    ASSERT_NE(layer, nullptr);
    // Finds the first item of type 3 instead of fixing an index; the loop ends as soon as room is
    // set. If there is none, the ASSERT below stops the test before room is used as an index.
    int room = -1;
    for (size_t i = 0; i < layer->getItems().size() && room < 0; ++i) {
        if (layer->getItems()[i].asValueMap().at("type").asInt() == 3)
            room = static_cast<int>(i);
    }
    ASSERT_GE(room, 0);
    kz::UserData::getInstance()->addItemNumber(
        layer->getItems()[static_cast<size_t>(room)].asValueMap().at("id").asInt(), 1);
    // room % 8 is the place on its page, and dividing by 4 gives the cell: a room at index 44
    // would be at place 4, so in cell 1. The first call selects; the second would open the dialog
    // if the room were not owned.
    layer->onItemSelected(room % 8 / 4, room);
    layer->onItemSelected(room % 8 / 4, room);
    EXPECT_EQ(confirmLayer(), nullptr);
    EXPECT_EQ(layer->getSelectedIndex(), room);
}

// Description fitting: characters per line L and line height H by language; long texts
// shrink.
TEST_F(ShopTest, DescriptionsFitByLengthAndLanguage) {
    ShopLayer* layer = openShop();
    ASSERT_NE(layer, nullptr);
    engine::Label* label = engine::Label::create();
    struct Case {
        int language;
        int length;
        float fontSize;
        float lineHeight;
    };
    // Up to two full lines keep size 28, up to four get 22, and anything longer gets 28 * 2L /
    // length, rounded down: 13.8 and 13.9 both become 13. The lengths lie on either side of these
    // limits, such as 68 and 69 for L = 17.
    const Case cases[] = {
        {3, 34, 28, 42},                                     // two lines of 17
        {3, 35, 22, 42},                                     // up to four lines
        {3, 68, 22, 42},  {3, 69, 13, 21},                   // 28 * 34 / 69 = 13.8
        {1, 70, 13, 21},  {2, 35, 22, 42}, {4, 76, 28, 40},  // two lines of 38
        {4, 77, 22, 28},                                     // English lines closer together
        {4, 153, 13, 20},                                    // 28 * 76 / 153 = 13.9
    };
    // One label serves all cases, so adjustLabel() has to set size, line height and font each time
    // and must not rely on what the last text left.
    for (const Case& c : cases) {
        kz::UserData::getInstance()->setLanguageCode(c.language);
        layer->adjustLabel(std::string(static_cast<size_t>(c.length), 'a'), label);
        EXPECT_FLOAT_EQ(label->getFontSize(), c.fontSize) << c.language << " " << c.length;
        EXPECT_FLOAT_EQ(label->getLineHeight(), c.lineHeight) << c.language << " " << c.length;
        EXPECT_EQ(label->getFontFile(), CSUtils::getDefaultFontName());
    }
    // Lengths count UTF-16 units: one CJK character is one.
    kz::UserData::getInstance()->setLanguageCode(3);
    // The character takes three bytes in UTF-8, so 35 of them are 105 bytes. Counted in bytes the
    // text would be past four lines and shrink to 28 * 34 / 105, about 9; counted as 35 it gets
    // 22.
    std::string cjk;
    for (int i = 0; i < 35; ++i)
        cjk += "猫";
    layer->adjustLabel(cjk, label);
    EXPECT_FLOAT_EQ(label->getFontSize(), 22);
}

TEST_F(ShopTest, TheVideoButtonIsGrayForTenMinutesAfterAVideo) {
    const long now = static_cast<long>(engine::Clock::getInstance().nowSeconds());
    struct Case {
        long stored;
        bool enabled;
    };
    // The button is gray while the stored time is 0 to 599 seconds old, and at 600 it is back. A
    // stored time ahead of the clock does not block it, nor does 0, which lies far in the past.
    for (const Case& c : {Case{0, true}, Case{now - 599, false}, Case{now - 600, true},
                          Case{now + 30, true}, Case{now, false}}) {
        // Stored before the shop is opened again, so that each case is judged by a newly built
        // layer.
        kz::UserData::getInstance()->setTimeForShopVideoAd(c.stored);
        ShopLayer* layer = openShop();
        ASSERT_NE(layer, nullptr);
        EXPECT_EQ(layer->isVideoAdEnabled(), c.enabled) << c.stored;
        EXPECT_EQ(find(layer, "AdButton")->getColor(),
                  c.enabled ? engine::Color3B::WHITE : engine::Color3B::GRAY)
            << c.stored;
    }
}
