#pragma once

#include <functional>
#include <string>

#include "engine/core/Layer.h"
#include "engine/documents/DocumentLoader.h"

// The strip at the top with the silver and gold balances ("main/HeaderLayer.csb": nodes
// "SilverNode" and "GoldNode", each with a text "ValueLabel", and "GoldChargeButton").
// Arriving fish count the shown figures up, never past the balances last read.
class HeaderLayer : public engine::Layer, public engine::WidgetCallbackHandler {
public:
    static constexpr const char* DOCUMENT = "main/HeaderLayer.csb";
    static constexpr const char* SILVER_NODE = "SilverNode";
    static constexpr const char* GOLD_NODE = "GoldNode";
    static constexpr const char* VALUE_LABEL = "ValueLabel";
    static constexpr const char* GOLD_CHARGE_BUTTON = "GoldChargeButton";

    ENGINE_CREATE_FUNC(HeaderLayer)
    // Registers the reader, loads the document and localises it; null when that fails.
    static HeaderLayer* load();

    void onEnter() override;

    std::function<void(engine::Ref*, engine::ui::Widget::TouchEventType)> onLocateTouchCallback(
        const std::string& callbackName) override;

    void reloadData();
    void updateSilver();
    void updateGold();
    // World positions of the counters, where the fish fly.
    engine::Vec2 getSilverPosition() const;
    engine::Vec2 getGoldPosition() const;
    void climbSilver(int amount);
    void climbGold(int amount);

    int getSilver() const { return _silver; }
    int getGold() const { return _gold; }
    int getShownSilver() const { return _shownSilver; }
    int getShownGold() const { return _shownGold; }

protected:
    HeaderLayer() = default;

    void onTouch(engine::Ref* sender, engine::ui::Widget::TouchEventType type);

private:
    void showValue(const char* nodeName, int value);
    engine::Vec2 worldPositionOf(const char* nodeName) const;

    int _silver = 0;
    int _gold = 0;
    int _shownSilver = 0;
    int _shownGold = 0;
};
