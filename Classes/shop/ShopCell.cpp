/*
 * Fills one shop row of four slots with item records and turns a tap into an index in the whole
 * item table. showItems hands each slot a record or an empty one; onSeedSelected combines the
 * cell's page and row with the tapped slot and calls the selection callback. Page and row must
 * therefore be set before the first tap. The selected slot is not stored: the visible frame is the
 * selection, written by setItemsUnselected and read back by getCurNodeId.
 */
#include "shop/ShopCell.h"

#include <cstdlib>

#include "engine/draw/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

#include "Config/Config.h"
#include "common/CallbackTable.h"
#include "common/ScreenFlow.h"
#include "kz/GameData.h"
#include "kz/Localization.h"
#include "kz/UserData.h"
#include "shop/ShopCellReader.h"
#include "shop/ShopLayer.h"

namespace {

constexpr const char* SEED_BUTTON = "SeedButton";
constexpr const char* MONEY_SPRITE = "MoneySprite";
constexpr const char* PRICE_TEXT = "PriceText";
constexpr const char* FRAME_SPRITE = "FrameSprite";
constexpr const char* PURCHASED_TEXT = "PurchasedText";

constexpr const char* GOLD_MONEY_IMAGE = "common/obj_money2.png";
constexpr const char* NEW_MARK_IMAGE = "common/new.png";
constexpr const char* ROOM_FRAME_IMAGE = "items/obj_room_waku.png";

constexpr int TYPE_SEED = 1;
constexpr int TYPE_ROOM = 3;
constexpr int TEXT_PURCHASED = 28;

// A filename of "rose" with the suffix "_waku" gives "items/rose_waku.png"; an empty suffix gives
// the plain picture.
std::string itemImage(const engine::ValueMap& item, const char* suffix) {
    return "items/" + KZMapAt(item, "filename").asString() + suffix + ".png";
}

}  // namespace

ShopCell* ShopCell::load() {
    return ScreenFlow::load<ShopCell, ShopCellReader>(DOCUMENT);
}

void ShopCell::onEnter() {
    engine::Layer::onEnter();
    // Slots count from 1, so -1 matches none and the row starts without a selection.
    setItemsUnselected(-1);
}

std::function<void(engine::Ref*, engine::ui::Widget::TouchEventType)>
ShopCell::onLocateTouchCallback(const std::string& callbackName) {
    using Handler = void (ShopCell::*)(engine::Ref*, engine::ui::Widget::TouchEventType);
    static const std::pair<const char*, Handler> CALLBACKS[] = {
        {"onSeedSelected", &ShopCell::onSeedSelected},
    };
    return findCallback(this, CALLBACKS, callbackName);
}

void ShopCell::showItems(const engine::ValueVector& items) {
    for (int slot = 1; slot <= SLOT_COUNT; ++slot) {
        const size_t index = static_cast<size_t>(slot - 1);
        // A slot past the end of the list gets an empty record, which showItem takes as the order
        // to hide it: three items leave slot 4 hidden.
        showItem(slot, index < items.size() ? items[index].asValueMap() : engine::ValueMap());
    }
}

void ShopCell::showItem(int slot, const engine::ValueMap& item) {
    engine::Node* node = slotNode(slot);
    if (!node)
        return;
    if (item.empty()) {
        node->setVisible(false);
        return;
    }
    node->setVisible(true);

    // Only gold prices change the coin picture; other items keep the one the document set.
    if (KZMapAt(item, "need_purchase").asBool()) {
        if (auto* money = dynamic_cast<engine::Sprite*>(slotChild(slot, MONEY_SPRITE)))
            money->setTexture(GOLD_MONEY_IMAGE);
    }
    if (auto* price = dynamic_cast<engine::ui::Text*>(slotChild(slot, PRICE_TEXT)))
        price->setString(std::to_string(KZMapAt(item, "price").asInt()));

    auto* button = dynamic_cast<engine::ui::Button*>(slotChild(slot, SEED_BUTTON));
    if (button) {
        const std::string image = itemImage(item, "");
        button->loadTextures(image, image, image);
        button->setScale(ITEM_SCALE);
    }

    const int itemId = KZMapAt(item, "id").asInt();
    kz::UserData* user = kz::UserData::getInstance();
    // The mark needs both: a new item, and one not yet checked. ShopConfirmLayer calls
    // setItemChecked when its dialog for a new item has opened.
    if (kz::GameData::isNewItem(itemId) && !user->didItemCheck(itemId))
        showNewMark(node, button);

    const int type = KZMapAt(item, "type").asInt();
    // Seeds keep the frame from the document, rooms share one picture, and other types have a
    // frame picture named after their own file.
    if (type != TYPE_SEED) {
        if (auto* frame = dynamic_cast<engine::Sprite*>(slotChild(slot, FRAME_SPRITE))) {
            frame->setTexture(type == TYPE_ROOM ? std::string(ROOM_FRAME_IMAGE)
                                                : itemImage(item, "_waku"));
            frame->setScale(FRAME_SCALE_X, FRAME_SCALE_Y);
        }
    }
    // Only rooms get the purchased look; owning other items changes nothing in the slot.
    if (type == TYPE_ROOM && user->getItemNumber(itemId) > 0)
        setPurchased(slot);
}

void ShopCell::showNewMark(engine::Node* node, engine::ui::Button* button) {
    engine::Sprite* mark = engine::Sprite::create(NEW_MARK_IMAGE);
    if (!mark)
        return;
    // Without a button the mark sits NEW_MARK_RISE above the slot node's origin.
    const engine::Vec2 position = button ? button->getPosition() : engine::Vec2::ZERO;
    mark->setPosition(position.x, position.y + NEW_MARK_RISE);
    mark->setName(NEW_MARK_NAME);
    node->addChild(mark);
}

void ShopCell::setItemsUnselected(int slotIndex) {
    for (int slot = 1; slot <= SLOT_COUNT; ++slot) {
        if (engine::Node* frame = slotChild(slot, FRAME_SPRITE))
            frame->setVisible(slot == slotIndex + 1);
    }
}

int ShopCell::getCurNodeId() const {
    for (int slot = 1; slot <= SLOT_COUNT; ++slot) {
        engine::Node* frame = slotChild(slot, FRAME_SPRITE);
        if (frame && frame->isVisible())
            return slot;
    }
    return 0;
}

// Changes looks only. The slot can still be tapped, and it is ShopLayer that refuses to open the
// dialog for an owned room.
void ShopCell::setPurchased(int slot) {
    if (auto* text = dynamic_cast<engine::ui::Text*>(slotChild(slot, PURCHASED_TEXT))) {
        text->setString(Localization::getText(TEXT_PURCHASED));
        text->setVisible(true);
    }
    if (engine::Node* button = slotChild(slot, SEED_BUTTON))
        button->setColor(engine::Color3B::GRAY);
}

void ShopCell::onSeedSelected(engine::Ref* sender, engine::ui::Widget::TouchEventType type) {
    if (type != engine::ui::Widget::TouchEventType::ENDED)
        return;
    auto* button = dynamic_cast<engine::Node*>(sender);
    if (!button)
        return;
    // The slot number comes from the button's custom property. atoi returns 0 for empty or
    // non-numeric text, so the range check rejects that as well.
    const int slot = std::atoi(engine::getCustomProperty(button).c_str());
    if (slot < 1 || slot > SLOT_COUNT)
        return;
    // The place on the page counts through both rows: row 1, slot 3 gives 1 * 4 + 3 - 1 = 6. PAGER
    // then adds the page's share.
    const int index =
        static_cast<int>(ShopLayer::PAGER.indexOf(_pageIndex, _rowIndex * SLOT_COUNT + slot - 1));
    if (_selectionCallback)
        _selectionCallback(_rowIndex, index);
    // ShopLayer's callback clears the frames of the other row only, so this row has to show its
    // own.
    setItemsUnselected(slot - 1);
}

engine::Node* ShopCell::slotNode(int slot) const {
    return getChildByName("Node" + std::to_string(slot));
}

engine::Node* ShopCell::slotChild(int slot, const std::string& name) const {
    engine::Node* holder = slotNode(slot);
    return holder ? holder->findDescendantByName(name) : nullptr;
}
