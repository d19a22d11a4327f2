#pragma once

#include <functional>
#include <string>

#include "engine/base/Value.h"
#include "engine/documents/DocumentLoader.h"

#include "common/TouchLayer.h"

// The purchase dialog ("shop/ShopConfirmLayer.csb"): the item, what the player owns of it,
// and a slider choosing how many to buy with what the player can pay. Takes every touch
// while open.
class ShopConfirmLayer : public TouchLayer, public engine::WidgetCallbackHandler {
public:
    using BoughtCallback = std::function<void(int itemId)>;

    static constexpr const char* DOCUMENT = "shop/ShopConfirmLayer.csb";
    static constexpr int MAX_BUY_NUMBER = 100;
    static constexpr float ITEM_SCALE = 0.8f;
    static constexpr uint8_t SHORT_OF_MONEY_OPACITY = 120;
    static constexpr float ROOM_MONEY_DROP = 30;
    static constexpr float MONEY_ICON_GAP = 10;

    ENGINE_CREATE_FUNC(ShopConfirmLayer)
    // Registers the reader, loads the document and localises it; null on failure.
    static ShopConfirmLayer* load();

    void onEnter() override;
    void onEnterTransitionDidFinish() override;

    std::function<void(engine::Ref*)> onLocateClickCallback(
        const std::string& callbackName) override;
    std::function<void(engine::Ref*, int)> onLocateEventCallback(
        const std::string& callbackName) override;

    // Call before the dialog is entered.
    void setItem(const engine::ValueMap& item, const BoughtCallback& callback);
    // The quantity for the slider's percent (0 to 100) and the money it costs.
    void updateNumberAndPrice(int percent);

    void onBuy(engine::Ref* sender);
    void onCancel(engine::Ref* sender);
    void onSlide(engine::Ref* sender, int eventType);

    const engine::ValueMap& getItem() const { return _item; }
    int getBuyNumber() const { return _buyNumber; }
    // The total shown for the current quantity.
    int getTotalPrice() const { return _totalPrice; }

protected:
    ShopConfirmLayer() = default;

private:
    int itemId() const;
    int balance() const;
    bool isOwnedRoom() const;
    void showItem();
    void placeMoneyIcon();

    engine::ValueMap _item;
    BoughtCallback _boughtCallback;
    int _buyNumber = 1;
    int _totalPrice = 0;
};
