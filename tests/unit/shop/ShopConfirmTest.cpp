/*
 * Drives the purchase dialog and checks quantity, price, balance and stock, first with the dialog
 * in a bare scene and then through the shop. The shop tests set the item table and the balance,
 * tap the first slot twice to open the dialog, move its slider and press its buttons. Money and
 * item counts live in the UserData singleton, so what was paid and gained is read from there. The
 * header and the cells catch up some frames after a purchase, so frames must run before they are
 * checked.
 */
#include <climits>

#include "engine/ui/Slider.h"

#include "ShopTestFixture.h"
#include "kz/Localization.h"
#include "main/HeaderLayer.h"

// quantity = percent of what the balance buys (at most 100), rounded, at least 1.
TEST_F(ShopTest, QuantityAndTotalFollowTheSliderAndTheBalance) {
    engine::Scene* scene = engine::Scene::create();
    director()->runWithScene(scene);
    runFrames(1);
    struct Case {
        int silver;
        int percent;
        int number;
        int total;
    };
    // At a price of 7, the row with 700 silver reaches 100 pieces by its balance alone, the rows
    // with 1000 by the cap. 0 % comes to no pieces and is raised to one, so the total never drops
    // below a single price.
    const Case cases[] = {
        {1000, 50, 50, 350},  // 142 affordable, capped at 100
        {1000, 0, 1, 7},      {1000, 100, 100, 700}, {1000, 1, 1, 7},
        {700, 100, 100, 700}, {20, 50, 1, 7},  // two affordable: 1.0
        {20, 75, 2, 14},                       // 1.5 rounds up
        {5, 50, 1, 7},                         // short: one, at the full price
        {5, 100, 1, 7},
    };
    for (const Case& c : cases) {
        kz::UserData* user = kz::UserData::getInstance();
        // The singleton keeps its silver from one case to the next and addSilver adds to it, so
        // the difference is passed: going from 1000 to 700 adds -300.
        user->addSilver(c.silver - user->getSilver());
        ShopConfirmLayer* dialog = ShopConfirmLayer::load();
        ASSERT_NE(dialog, nullptr);
        dialog->setItem(item(1, 1, 7), nullptr);
        scene->addChild(dialog);
        EXPECT_EQ(sliderOf(dialog)->getPercent(), 0);
        // Called directly with the percent, so the slider itself stays at 0 and plays no part in
        // the result.
        dialog->updateNumberAndPrice(c.percent);
        EXPECT_EQ(dialog->getBuyNumber(), c.number) << c.silver << " " << c.percent;
        EXPECT_EQ(dialog->getTotalPrice(), c.total) << c.silver << " " << c.percent;
        EXPECT_EQ(textOf(dialog, "CurrentMoneyText"), Localization::getShopItemNeedMoney(c.total));
        EXPECT_EQ(textOf(dialog, "CurrentNumberText"),
                  Localization::getShopItemBuyNumber(c.number));
        dialog->removeFromParent();
    }
}

TEST_F(ShopTest, TheMoneyIconSitsLeftOfTheAmount) {
    engine::Scene* scene = engine::Scene::create();
    director()->runWithScene(scene);
    ShopConfirmLayer* dialog = ShopConfirmLayer::load();
    ASSERT_NE(dialog, nullptr);
    kz::UserData::getInstance()->addSilver(1000);
    dialog->setItem(item(1, 1, 7), nullptr);
    scene->addChild(dialog);
    // The total is 7 at 0 % and 700 at 100 %, so the text changes its width and the icon has to
    // move with it.
    for (int percent : {0, 100}) {
        dialog->updateNumberAndPrice(percent);
        engine::Node* text = find(dialog, "CurrentMoneyText");
        engine::Node* icon = find(dialog, "MoneyTypeSprite");
        // The sum treats the text's position as its right edge and the icon's as its centre: one
        // text width to the left, a gap of 10, then half the icon.
        EXPECT_FLOAT_EQ(icon->getPositionX(), text->getPositionX() - text->getContentSize().width -
                                                  icon->getContentSize().width * 0.5f - 10);
    }
}

class ShopBuyTest : public ShopTest {
protected:
    // Opens the dialog of the first item of the shop's table.
    ShopConfirmLayer* openDialogOfFirstItem() {
        if (!openShop())
            return nullptr;
        // The first tap selects the slot, and the second tap on the selected slot opens the
        // dialog. If it did not open, the caller gets null and must check for that.
        tapItem(0, 1);
        tapItem(0, 1);
        return confirmLayer();
    }
};

TEST_F(ShopBuyTest, BuyingWithTheSliderPaysAndCountsAndRefreshesTheHeader) {
    useItemTable(engine::ValueVector{engine::Value(item(1, 1, 7))});
    kz::UserData::getInstance()->addSilver(1000);
    ShopConfirmLayer* dialog = openDialogOfFirstItem();
    ASSERT_NE(dialog, nullptr);
    // The dialog dims the money header too.
    EXPECT_GT(dialog->getLocalZOrder(), shopLayer()->getHeader()->getLocalZOrder());
    EXPECT_EQ(textOf(dialog, "TitleText"), "物品1");
    EXPECT_EQ(textOf(dialog, "OwnNumberText"), Localization::getShopItemOwnNumber(0));

    // Goes through the slider, so its link to the dialog is covered as well. 1000 silver would pay
    // for 142 pieces, the cap makes that 100, and 50 % gives 50.
    sliderOf(dialog)->setPercentAsMoved(50);
    EXPECT_EQ(dialog->getBuyNumber(), 50);
    tap(find(dialog, "BuyButton"));
    EXPECT_EQ(confirmLayer(), nullptr);
    // 50 pieces at 7 cost 350, which leaves 650.
    EXPECT_EQ(kz::UserData::getInstance()->getSilver(), 650);
    EXPECT_EQ(kz::UserData::getInstance()->getItemNumber(1), 50);
    EXPECT_EQ(effects().back(), "decision.mp3");

    HeaderLayer* header = shopLayer()->getHeader();
    ASSERT_NE(header, nullptr);
    EXPECT_EQ(header->getSilver(), 1000);  // redrawn a moment later
    // Eight frames are enough for the delayed update of the header.
    runFrames(8);
    EXPECT_EQ(header->getSilver(), 650);
    EXPECT_EQ(header->getShownSilver(), 650);
}

TEST_F(ShopBuyTest, AShortBalanceDimsTheButtonAndBuysNothing) {
    useItemTable(engine::ValueVector{engine::Value(item(1, 1, 7))});
    kz::UserData::getInstance()->addSilver(5);
    ShopConfirmLayer* dialog = openDialogOfFirstItem();
    ASSERT_NE(dialog, nullptr);
    engine::Node* buy = find(dialog, "BuyButton");
    EXPECT_EQ(buy->getOpacity(), ShopConfirmLayer::SHORT_OF_MONEY_OPACITY);
    EXPECT_EQ(dialog->getTotalPrice(), 7);
    // The button is dimmed but the tap is still sent: the dialog has to stay open with the balance
    // and the count unchanged.
    tap(buy);
    EXPECT_EQ(confirmLayer(), dialog);
    EXPECT_EQ(kz::UserData::getInstance()->getSilver(), 5);
    EXPECT_EQ(kz::UserData::getInstance()->getItemNumber(1), 0);

    tap(find(dialog, "onCancel"));
    EXPECT_EQ(confirmLayer(), nullptr);
    EXPECT_EQ(effects().back(), "return.mp3");
}

TEST_F(ShopBuyTest, GoldItemsArePaidInGold) {
    useItemTable(engine::ValueVector{engine::Value(item(13, 2, 5, true))});
    kz::UserData::getInstance()->addSilver(1000);
    kz::UserData::getInstance()->addGold(12);
    ShopConfirmLayer* dialog = openDialogOfFirstItem();
    ASSERT_NE(dialog, nullptr);
    // 12 gold at 5 each pays for two pieces, so 100 % means 2 for 10 gold, leaving 2. Had the 1000
    // silver been used for the limit, the number would be 100.
    sliderOf(dialog)->setPercentAsMoved(100);
    EXPECT_EQ(dialog->getBuyNumber(), 2);
    tap(find(dialog, "BuyButton"));
    EXPECT_EQ(kz::UserData::getInstance()->getGold(), 2);
    EXPECT_EQ(kz::UserData::getInstance()->getSilver(), 1000);
    EXPECT_EQ(kz::UserData::getInstance()->getItemNumber(13), 2);
}

TEST_F(ShopBuyTest, TwoSilverPacksTurnGoldIntoSixThousandSilver) {
    useItemTable(engine::ValueVector{engine::Value(item(17, 4, 20, true))});
    kz::UserData::getInstance()->addGold(100);
    ShopConfirmLayer* dialog = openDialogOfFirstItem();
    ASSERT_NE(dialog, nullptr);
    // Packs are not stored as items, so there is no count to show, and item 17 is still at 0 after
    // the purchase.
    EXPECT_FALSE(find(dialog, "OwnNumberText")->isVisible());
    sliderOf(dialog)->setPercentAsMoved(40);  // 40 % of five
    EXPECT_EQ(dialog->getBuyNumber(), 2);
    tap(find(dialog, "BuyButton"));
    // 100 gold at 20 pays for five packs, and 40 % of that is two. Each pack brings 3000 silver,
    // so 40 gold turn into 6000.
    EXPECT_EQ(kz::UserData::getInstance()->getSilver(), 6000);
    EXPECT_EQ(kz::UserData::getInstance()->getGold(), 60);
    EXPECT_EQ(kz::UserData::getInstance()->getItemNumber(17), 0);
}

// Goods that would not fit in full are refused before anything is paid.
TEST_F(ShopBuyTest, APurchaseThatWouldOverflowIsRefusedUnpaid) {
    useItemTable(engine::ValueVector{engine::Value(item(17, 4, 20, true))});
    kz::UserData* user = kz::UserData::getInstance();
    // 40 gold pays for exactly two packs, while the silver set next leaves room for the 3000 of
    // just one. The price is therefore covered, and the overflow alone has to stop the purchase.
    user->addGold(40 - user->getGold());
    user->addSilver(INT_MAX - 3000 - user->getSilver());
    ShopConfirmLayer* dialog = openDialogOfFirstItem();
    ASSERT_NE(dialog, nullptr);
    sliderOf(dialog)->setPercentAsMoved(100);
    ASSERT_EQ(dialog->getBuyNumber(), 2);
    tap(find(dialog, "BuyButton"));
    EXPECT_EQ(confirmLayer(), dialog);
    EXPECT_EQ(user->getGold(), 40);
    EXPECT_EQ(user->getSilver(), INT_MAX - 3000);
    // One pack still fits exactly.
    EXPECT_TRUE(user->buyItem(item(17, 4, 20, true), 1));
    EXPECT_EQ(user->getSilver(), INT_MAX);
    EXPECT_EQ(user->getGold(), 20);

    // The same for a count: 200 silver for two more of an item held INT_MAX - 1 times.
    user->addItemNumber(1, INT_MAX - 1);
    // Silver stands at INT_MAX here, so this brings it to exactly 0. It has to come before the
    // 200, which would not fit on top.
    user->addSilver(-INT_MAX);
    user->addSilver(200);
    // 200 silver covers two pieces at 100, so again the count decides: INT_MAX - 1 plus 2 does not
    // fit, while one more piece reaches INT_MAX exactly.
    EXPECT_FALSE(user->buyItem(item(1, 1, 100), 2));
    EXPECT_EQ(user->getSilver(), 200);
    EXPECT_EQ(user->getItemNumber(1), INT_MAX - 1);
    EXPECT_TRUE(user->buyItem(item(1, 1, 100), 1));
    EXPECT_EQ(user->getItemNumber(1), INT_MAX);
}

TEST_F(ShopBuyTest, ARoomIsBoughtOnceAndThenShownPurchased) {
    useItemTable(engine::ValueVector{engine::Value(item(35, 3, 3000))});
    // Enough for two rooms at 3000, so the refusals further down come from owning the room and not
    // from a short balance.
    kz::UserData::getInstance()->addSilver(7000);
    ShopConfirmLayer* dialog = openDialogOfFirstItem();
    ASSERT_NE(dialog, nullptr);
    // A room is bought as a single piece, so everything that deals with quantity is hidden.
    for (const char* hidden : {"Slider", "SliderBG", "OwnNumberText", "CurrentNumberText"})
        EXPECT_FALSE(find(dialog, hidden)->isVisible()) << hidden;
    // A dialog without an item gives the positions as loaded, against which the shift of 30 made
    // by setItem is measured.
    ShopConfirmLayer* plain = ShopConfirmLayer::load();
    engine::Node* money = find(dialog, "CurrentMoneyText");
    EXPECT_FLOAT_EQ(money->getPositionY(), find(plain, "CurrentMoneyText")->getPositionY() - 30);
    EXPECT_FLOAT_EQ(find(dialog, "MoneyTypeSprite")->getPositionY(),
                    find(plain, "MoneyTypeSprite")->getPositionY() - 30);

    tap(find(dialog, "BuyButton"));
    EXPECT_EQ(kz::UserData::getInstance()->getItemNumber(35), 1);
    EXPECT_EQ(kz::UserData::getInstance()->getSilver(), 4000);
    // The cell is refreshed with a delay, so frames have to pass before the slot shows the room as
    // purchased.
    runFrames(8);
    EXPECT_TRUE(slotChild(0, 1, "PurchasedText")->isVisible());
    EXPECT_EQ(slotChild(0, 1, "SeedButton")->getColor(), engine::Color3B::GRAY);
    // The whole list is compared, so a repeated report or one in the wrong order fails as well.
    EXPECT_EQ(screensSent(), (std::vector<std::string>{"SHOP", "SHOP_HOUSE_1_SOLD"}));

    // Refused at the second tap, and again by a dialog that is open anyway.
    tapItem(0, 1);
    EXPECT_EQ(confirmLayer(), nullptr);
    ShopConfirmLayer* again = ShopConfirmLayer::load();
    // Taps no longer open a dialog for this item, so one is built by hand. Calling onBuy directly
    // then shows that the purchase itself refuses an owned room, without relying on the check at
    // the tap.
    again->setItem(shopLayer()->getItems()[0].asValueMap(), nullptr);
    shopLayer()->addChild(again);
    again->onBuy(again);
    EXPECT_EQ(kz::UserData::getInstance()->getItemNumber(35), 1);
    EXPECT_EQ(kz::UserData::getInstance()->getSilver(), 4000);
}
