/*
 * Keeps two figures for each currency: the balance last read from the user data and the figure on
 * screen. reloadData refreshes only the balances; updateSilver and updateGold then jump the screen
 * to them, while climbSilver and climbGold approach them step by step.
 */
#include "main/HeaderLayer.h"

#include <algorithm>

#include "engine/ui/Text.h"

#include "common/CallbackTable.h"
#include "common/ScreenFlow.h"
#include "kz/GameData.h"
#include "kz/UserData.h"
#include "main/HeaderLayerReader.h"

HeaderLayer* HeaderLayer::load() {
    return ScreenFlow::load<HeaderLayer, HeaderLayerReader>(DOCUMENT);
}

void HeaderLayer::onEnter() {
    engine::Layer::onEnter();
    reloadData();
    updateSilver();
    updateGold();
}

std::function<void(engine::Ref*, engine::ui::Widget::TouchEventType)>
HeaderLayer::onLocateTouchCallback(const std::string& callbackName) {
    using Handler = void (HeaderLayer::*)(engine::Ref*, engine::ui::Widget::TouchEventType);
    static const std::pair<const char*, Handler> CALLBACKS[] = {
        {"onTouch", &HeaderLayer::onTouch},
    };
    return findCallback(this, CALLBACKS, callbackName);
}

void HeaderLayer::onTouch(engine::Ref*, engine::ui::Widget::TouchEventType) {}

void HeaderLayer::reloadData() {
    kz::UserData* user = kz::UserData::getInstance();
    _silver = user->getSilver();
    _gold = user->getGold();
}

void HeaderLayer::updateSilver() {
    _shownSilver = _silver;
    showValue(SILVER_NODE, _silver);
}

void HeaderLayer::updateGold() {
    _shownGold = _gold;
    showValue(GOLD_NODE, _gold);
}

engine::Vec2 HeaderLayer::getSilverPosition() const {
    return worldPositionOf(SILVER_NODE);
}

engine::Vec2 HeaderLayer::getGoldPosition() const {
    return worldPositionOf(GOLD_NODE);
}

void HeaderLayer::climbSilver(int amount) {
    // With 100 shown and a balance of 350, a step of 251 stops at 350, not 351. Until reloadData
    // has read a raised balance, the figure cannot climb past the old one.
    _shownSilver = std::min(_silver, _shownSilver + amount);
    showValue(SILVER_NODE, _shownSilver);
}

void HeaderLayer::climbGold(int amount) {
    _shownGold = std::min(_gold, _shownGold + amount);
    showValue(GOLD_NODE, _shownGold);
}

void HeaderLayer::showValue(const char* nodeName, int value) {
    engine::Node* node = getChildByName(nodeName);
    if (!node)
        return;
    if (auto* label = node->getChildByName<engine::ui::Text*>(VALUE_LABEL))
        label->setString(kz::GameData::convertNumToStr(value));
}

engine::Vec2 HeaderLayer::worldPositionOf(const char* nodeName) const {
    engine::Node* node = getChildByName(nodeName);
    // Without the counter the fish still get a target, the layer's own origin.
    if (!node)
        return convertToWorldSpace(engine::Vec2::ZERO);
    // The node's position is in this layer's space, so the layer converts it.
    return convertToWorldSpace(node->getPosition());
}
