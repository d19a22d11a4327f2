/*
 * Runs the purchase dialog for one item record. setItem must come before the dialog enters,
 * because onEnter fills the screen from _item and does nothing more when it is empty. Each slide
 * passes through updateNumberAndPrice, which keeps the quantity and the total that the texts show;
 * onBuy hands that quantity to UserData. A completed purchase reports the item id to the owner and
 * removes the dialog, while cancelling removes it without a report.
 */
#include "shop/ShopConfirmLayer.h"

#include <algorithm>
#include <cmath>

#include "engine/draw/Sprite.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

#include "Config/Config.h"
#include "common/CallbackTable.h"
#include "common/ScreenFlow.h"
#include "kz/Audio.h"
#include "kz/GameData.h"
#include "kz/Localization.h"
#include "kz/UserData.h"
#include "shop/ShopConfirmLayerReader.h"

namespace {

constexpr const char* TITLE_TEXT = "TitleText";
constexpr const char* OWN_NUMBER_TEXT = "OwnNumberText";
constexpr const char* ITEM_SPRITE = "ItemSprite";
constexpr const char* MONEY_TYPE_SPRITE = "MoneyTypeSprite";
constexpr const char* BUY_BUTTON = "BuyButton";
constexpr const char* SLIDER = "Slider";
constexpr const char* SLIDER_BG = "SliderBG";
constexpr const char* CURRENT_NUMBER_TEXT = "CurrentNumberText";
constexpr const char* CURRENT_MONEY_TEXT = "CurrentMoneyText";

constexpr const char* SILVER_IMAGE = "common/obj_money1.png";
constexpr const char* GOLD_IMAGE = "common/obj_money2.png";

constexpr int TYPE_ROOM = 3;

void hide(engine::Node* node) {
    if (node)
        node->setVisible(false);
}

void moveDown(engine::Node* node, float dy) {
    if (node)
        node->setPositionY(node->getPositionY() - dy);
}

}  // namespace

ShopConfirmLayer* ShopConfirmLayer::load() {
    return ScreenFlow::load<ShopConfirmLayer, ShopConfirmLayerReader>(DOCUMENT);
}

void ShopConfirmLayer::setItem(const engine::ValueMap& item, const BoughtCallback& callback) {
    // The record is copied, so the caller's map need not outlive this call.
    _item = item;
    _boughtCallback = callback;
}

void ShopConfirmLayer::onEnter() {
    TouchLayer::onEnter();
    if (!_item.empty())
        showItem();
}

void ShopConfirmLayer::showItem() {
    const int id = itemId();
    if (auto* title = findDescendantByName<engine::ui::Text*>(TITLE_TEXT))
        title->setString(KZMapAt(_item, "name").asString());
    if (auto* own = findDescendantByName<engine::ui::Text*>(OWN_NUMBER_TEXT)) {
        own->setString(
            Localization::getShopItemOwnNumber(kz::UserData::getInstance()->getItemNumber(id)));
        // The silver pack is never held: buying it pays out at once.
        own->setVisible(id != kz::UserData::SILVER_PACK_ITEM_ID);
    }
    if (auto* picture = findDescendantByName<engine::Sprite*>(ITEM_SPRITE)) {
        picture->setTexture("items/" + KZMapAt(_item, "filename").asString() + ".png");
        picture->setScale(ITEM_SCALE);
    }
    const bool gold = KZMapAt(_item, "need_purchase").asBool();
    if (auto* money = findDescendantByName<engine::Sprite*>(MONEY_TYPE_SPRITE))
        money->setTexture(gold ? GOLD_IMAGE : SILVER_IMAGE);
    // Compares with the price of a single piece, in the currency the item is sold for.
    if (balance() < KZMapAt(_item, "price").asInt()) {
        // Dimmed only: pressing it still tries, and fails without a word.
        if (engine::Node* buy = findDescendantByName(BUY_BUTTON))
            buy->setOpacity(SHORT_OF_MONEY_OPACITY);
    }
    if (auto* slider = findDescendantByName<engine::ui::Slider*>(SLIDER))
        slider->setPercent(0);
    // Percent 0 still means one piece, so the dialog opens with quantity 1 and the single price.
    updateNumberAndPrice(0);

    // Rooms are sold singly: with the slider hidden, the quantity stays at 1. Icon and amount move
    // down by the same distance to stay level, and placeMoneyIcon changes only x, so a later
    // update keeps the drop.
    if (KZMapAt(_item, "type").asInt() == TYPE_ROOM) {
        hide(findDescendantByName(SLIDER));
        hide(findDescendantByName(SLIDER_BG));
        hide(findDescendantByName(OWN_NUMBER_TEXT));
        hide(findDescendantByName(CURRENT_NUMBER_TEXT));
        moveDown(findDescendantByName(MONEY_TYPE_SPRITE), ROOM_MONEY_DROP);
        moveDown(findDescendantByName(CURRENT_MONEY_TEXT), ROOM_MONEY_DROP);
    }
}

// Checks a new item off once the dialog is open. ShopCell asks for this check when it fills a
// slot; a mark already on the page is not removed here.
void ShopConfirmLayer::onEnterTransitionDidFinish() {
    TouchLayer::onEnterTransitionDidFinish();
    if (_item.empty())
        return;
    const int id = itemId();
    if (kz::GameData::isNewItem(id))
        kz::UserData::getInstance()->setItemChecked(id);
}

std::function<void(engine::Ref*)> ShopConfirmLayer::onLocateClickCallback(
    const std::string& callbackName) {
    using Handler = void (ShopConfirmLayer::*)(engine::Ref*);
    static const std::pair<const char*, Handler> CALLBACKS[] = {
        {"onBuy", &ShopConfirmLayer::onBuy},
        {"onCancel", &ShopConfirmLayer::onCancel},
    };
    return findCallback(this, CALLBACKS, callbackName);
}

std::function<void(engine::Ref*, int)> ShopConfirmLayer::onLocateEventCallback(
    const std::string& callbackName) {
    using Handler = void (ShopConfirmLayer::*)(engine::Ref*, int);
    static const std::pair<const char*, Handler> CALLBACKS[] = {
        {"onSlide", &ShopConfirmLayer::onSlide},
    };
    return findCallback(this, CALLBACKS, callbackName);
}

void ShopConfirmLayer::updateNumberAndPrice(int percent) {
    const int price = _item.empty() ? 0 : KZMapAt(_item, "price").asInt();
    const int money = balance();
    // Too little money for one piece: the texts still show quantity 1 and its price. Handling this
    // first also means that the other branch can afford at least one.
    if (money < price) {
        _buyNumber = 1;
        _totalPrice = price;
    } else {
        // A price of 0 would divide by zero, so the limit is then MAX_BUY_NUMBER.
        const int affordable = price > 0 ? money / price : MAX_BUY_NUMBER;
        const int most = std::min(affordable, MAX_BUY_NUMBER);
        // The percent is a share of what can be bought. With 1000 money and a price of 30, most is
        // 33; 50 percent gives 16.5, which lround takes to 17, for a total of 510.
        const long chosen = std::lround(static_cast<double>(percent) * most / 100.0);
        // Small percents round to 0 and are lifted to 1: 1 percent of 33 is 0.33.
        _buyNumber = std::max(1, static_cast<int>(chosen));
        _totalPrice = _buyNumber * price;
    }
    auto* moneyText = findDescendantByName<engine::ui::Text*>(CURRENT_MONEY_TEXT);
    if (moneyText)
        moneyText->setString(Localization::getShopItemNeedMoney(_totalPrice));
    if (auto* numberText = findDescendantByName<engine::ui::Text*>(CURRENT_NUMBER_TEXT))
        numberText->setString(Localization::getShopItemBuyNumber(_buyNumber));
    // Comes after the amount is set, because the icon's place depends on the width of the new
    // text.
    placeMoneyIcon();
}

void ShopConfirmLayer::placeMoneyIcon() {
    auto* moneyText = findDescendantByName<engine::ui::Text*>(CURRENT_MONEY_TEXT);
    engine::Node* icon = findDescendantByName(MONEY_TYPE_SPRITE);
    if (!moneyText || !icon)
        return;
    const float textWidth = moneyText->getContentSize().width;
    const float iconWidth = icon->getBoundingBox().size.width;
    // Takes the text's x as its right edge and the icon's as its centre. With the text at 400 and
    // 90 wide, and an icon 40 wide, the icon goes to 400 - 90 - 20 - 10 = 280.
    icon->setPositionX(moneyText->getPositionX() - textWidth - iconWidth * 0.5f - MONEY_ICON_GAP);
}

void ShopConfirmLayer::onBuy(engine::Ref* sender) {
    (void)sender;
    // The empty check must come first, since isOwnedRoom reads fields of the record. An owned room
    // can't be bought twice.
    if (_item.empty() || isOwnedRoom())
        return;
    // A refused purchase leaves the dialog open, with no sound and no report to the owner.
    if (!kz::UserData::getInstance()->buyItem(_item, _buyNumber))
        return;
    kz::Audio::getInstance()->playEffect("decision.mp3");
    if (_boughtCallback)
        _boughtCallback(itemId());
    // Kept last, because leaving the parent may destroy the dialog; the callback and itemId still
    // need its members.
    removeFromParent();
}

void ShopConfirmLayer::onCancel(engine::Ref* sender) {
    (void)sender;
    kz::Audio::getInstance()->playEffect("return.mp3");
    removeFromParent();
}

void ShopConfirmLayer::onSlide(engine::Ref* sender, int eventType) {
    (void)eventType;
    // Every kind of slider event leads to a recalculation from the slider's current percent.
    if (auto* slider = dynamic_cast<engine::ui::Slider*>(sender))
        updateNumberAndPrice(slider->getPercent());
}

int ShopConfirmLayer::itemId() const {
    return KZMapAt(_item, "id").asInt();
}

// Returns gold or silver by the same flag that picks the money icon, so price and balance are in
// one currency. Without an item the balance is 0.
int ShopConfirmLayer::balance() const {
    if (_item.empty())
        return 0;
    kz::UserData* user = kz::UserData::getInstance();
    return KZMapAt(_item, "need_purchase").asBool() ? user->getGold() : user->getSilver();
}

bool ShopConfirmLayer::isOwnedRoom() const {
    return KZMapAt(_item, "type").asInt() == TYPE_ROOM &&
           kz::UserData::getInstance()->getItemNumber(itemId()) > 0;
}
