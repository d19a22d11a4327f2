/*
 * Opens the shop and checks what the slots of a cell draw, then how selection and the new mark
 * change it. Most tests share a table of four items, one of each type, set up before the shop
 * opens so that they fill the first row. Slots count from 1, while rows, pages and reported
 * indexes count from 0. The last test sets no table and follows one item from its first showing
 * through selection and the purchase dialog to the redraw that drops its mark.
 */
#include "engine/draw/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Button.h"

#include "ShopTestFixture.h"
#include "kz/Localization.h"

// The table: a silver seed, a gold food, a room, the silver pack.
class ShopCellTest : public ShopTest {
protected:
    void SetUp() override {
        ShopTest::SetUp();
        // The arguments are id, type, price and, if true, payment in gold. The types run from 1 to
        // 4 in order, so slot n shows the item of type n.
        useItemTable(engine::ValueVector{
            engine::Value(item(1, 1, 30)), engine::Value(item(13, 2, 5, true)),
            engine::Value(item(35, 3, 3000)), engine::Value(item(17, 4, 20, true))});
    }
};

TEST_F(ShopCellTest, EachSlotShowsItsPictureMoneyAndPrice) {
    ASSERT_NE(openShop(), nullptr);
    struct Case {
        int slot;
        const char* picture;
        const char* money;
        const char* price;
    };
    // obj_money1 is the silver icon and obj_money2 the gold one, so this column follows the last
    // argument of item().
    for (const Case& c : {Case{1, "items/item1.png", "common/obj_money1.png", "30"},
                          Case{2, "items/item13.png", "common/obj_money2.png", "5"},
                          Case{3, "items/item35.png", "common/obj_money1.png", "3000"},
                          Case{4, "items/item17.png", "common/obj_money2.png", "20"}}) {
        // The cast gives null for a missing child as well as for one that is not a Button, so the
        // check below covers both.
        auto* button = dynamic_cast<engine::ui::Button*>(slotChild(0, c.slot, "SeedButton"));
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->getNormalFile(), c.picture) << c.slot;
        EXPECT_EQ(button->getPressedFile(), c.picture) << c.slot;
        EXPECT_EQ(button->getDisabledFile(), c.picture) << c.slot;
        EXPECT_FLOAT_EQ(button->getScale(), 0.6f);
        // Just the end of the texture path is compared, so a folder in front of it makes no
        // difference.
        EXPECT_TRUE(endsWith(texturePath(slotChild(0, c.slot, "MoneySprite")), c.money)) << c.slot;
        EXPECT_EQ(textOf(slot(0, c.slot), "PriceText"), c.price);
        EXPECT_EQ(button->getColor(), engine::Color3B::WHITE);
    }
}

TEST_F(ShopCellTest, FramesFollowTheItemTypeAndStartHidden) {
    ASSERT_NE(openShop(), nullptr);
    struct Case {
        int slot;
        const char* frame;
        float scaleX;
    };
    // The frames of the food and the pack are named after the item's id, those of the seed and the
    // room are not. The seed frame alone keeps its natural width.
    for (const Case& c :
         {Case{1, "shop/frame_seed.png", 1.0f}, Case{2, "items/item13_waku.png", 1.25f},
          Case{3, "items/obj_room_waku.png", 1.25f}, Case{4, "items/item17_waku.png", 1.25f}}) {
        engine::Node* frame = slotChild(0, c.slot, "FrameSprite");
        ASSERT_NE(frame, nullptr);
        EXPECT_TRUE(endsWith(texturePath(frame), c.frame)) << texturePath(frame);
        EXPECT_FLOAT_EQ(frame->getScaleX(), c.scaleX) << c.slot;
        EXPECT_FALSE(frame->isVisible()) << c.slot;
    }
    EXPECT_FLOAT_EQ(slotChild(0, 3, "FrameSprite")->getScaleY(), 1.08f);
    // 0 means that nothing is selected, which cannot clash with a slot because slots count from 1.
    EXPECT_EQ(shopLayer()->getCell(0)->getCurNodeId(), 0);
}

TEST_F(ShopCellTest, AnOwnedRoomIsShownPurchased) {
    // The room is owned before the shop opens, so the first drawing already has to show it as
    // purchased.
    kz::UserData::getInstance()->addItemNumber(35, 1);
    ASSERT_NE(openShop(), nullptr);
    engine::Node* purchased = slotChild(0, 3, "PurchasedText");
    ASSERT_NE(purchased, nullptr);
    EXPECT_TRUE(purchased->isVisible());
    EXPECT_EQ(textOf(slot(0, 3), "PurchasedText"), Localization::getText(28));
    EXPECT_EQ(slotChild(0, 3, "SeedButton")->getColor(), engine::Color3B::GRAY);
    // Other slots have the text node too, but hidden.
    EXPECT_FALSE(slotChild(0, 1, "PurchasedText")->isVisible());
}

TEST_F(ShopCellTest, SelectingShowsOnlyThatFrame) {
    ShopCell* cell = openShop()->getCell(0);
    ASSERT_NE(cell, nullptr);
    int reportedRow = -1;
    int reportedIndex = -1;
    // Captures locals by reference, so the callback must not be called after this test has
    // returned.
    cell->setSelectionCallback([&](int row, int index) {
        reportedRow = row;
        reportedIndex = index;
    });
    tapItem(0, 3);
    EXPECT_EQ(reportedRow, 0);
    // The callback gets the index from 0, so slot 3 arrives as 2, while getCurNodeId keeps the
    // slot number 3.
    EXPECT_EQ(reportedIndex, 2);
    EXPECT_EQ(cell->getCurNodeId(), 3);
    // The argument is the index, from 0, of the item that stays selected: 0 leaves slot 1, and -1
    // leaves none.
    cell->setItemsUnselected(0);
    EXPECT_EQ(cell->getCurNodeId(), 1);
    cell->setItemsUnselected(-1);
    EXPECT_EQ(cell->getCurNodeId(), 0);
}

// Item 47 is one of the new items: its mark stays until its purchase dialog has been open.
TEST_F(ShopTest, TheNewMarkStaysUntilThePurchaseDialogHasOpened) {
    ShopLayer* layer = openShop();
    ASSERT_NE(layer, nullptr);
    int index = -1;
    for (size_t i = 0; i < layer->getItems().size(); ++i) {
        if (layer->getItems()[i].asValueMap().at("id").asInt() == 47)
            index = static_cast<int>(i);
    }
    ASSERT_GE(index, 0);
    // A page holds eight items in two rows of four. Index 13, for example, is on page 1, in row 13
    // % 8 / 4 = 1 and slot 13 % 4 + 1 = 2.
    const int page = index / 8;
    const int row = index % 8 / 4;
    const int slotNumber = index % 4 + 1;
    // Looks the mark up afresh on each call, because showPage draws the page again and a pointer
    // kept from before might not survive that.
    auto newMark = [&]() {
        return shopLayer()
            ->getCell(row)
            ->slotNode(slotNumber)
            ->getChildByName(ShopCell::NEW_MARK_NAME);
    };
    layer->showPage(page, false, true);
    ASSERT_NE(newMark(), nullptr);
    EXPECT_EQ(newMark()->getPosition(),
              slotChild(row, slotNumber, "SeedButton")->getPosition() + engine::Vec2(0, 60));
    // No other item of the page is new.
    for (int s = 1; s <= 4; ++s) {
        if (s != slotNumber) {
            EXPECT_EQ(slot(row, s)->getChildByName(ShopCell::NEW_MARK_NAME), nullptr);
        }
    }

    // Selected only: still new, even after the page is drawn again.
    tapItem(row, slotNumber);
    // The redraw matters here: without it the mark would still be there simply because nothing had
    // touched the slot.
    layer->showPage(page, false, true);
    ASSERT_NE(newMark(), nullptr);
    EXPECT_EQ(confirmLayer(), nullptr);

    // Still selected: the next tap opens the dialog, which is cancelled without buying.
    tapItem(row, slotNumber);
    ASSERT_NE(confirmLayer(), nullptr);
    tap(find(confirmLayer(), "onCancel"));
    EXPECT_EQ(confirmLayer(), nullptr);
    EXPECT_EQ(kz::UserData::getInstance()->getItemNumber(47), 0);
    EXPECT_NE(newMark(), nullptr);  // the page on show is not drawn again by itself
    layer->showPage(page, false, true);
    EXPECT_EQ(newMark(), nullptr);
}
