/*
 * Fills the inherited item list with the player's foods, gives it its own texts, and adds a button
 * that answers with DIVIDE_ITEM_ID instead of a food. Button names are looked up here first and
 * then in SeedPopLayer, which also draws the entries. Choices leave through _selectCallback until
 * delayClose drops it and schedules the closing.
 */
#include "main/FoodPopLayer.h"

#include "engine/actions/Actions.h"
#include "engine/draw/Label.h"
#include "engine/ui/Text.h"

#include "common/CallbackTable.h"
#include "common/ScreenFlow.h"
#include "kz/Audio.h"
#include "kz/Localization.h"
#include "kz/UserData.h"
#include "main/FoodPopLayerReader.h"

namespace {

constexpr int TEXT_FOOD_TITLE = 70;
constexpr int TEXT_FOOD_NO_ITEM = 72;

}  // namespace

FoodPopLayer* FoodPopLayer::load() {
    return ScreenFlow::load<FoodPopLayer, FoodPopLayerReader>(DOCUMENT);
}

bool FoodPopLayer::init() {
    if (!SeedPopLayer::init())
        return false;
    // Assigned after the base init, so anything that init put into _items is replaced by the
    // foods.
    _items = kz::UserData::getInstance()->getFoods();
    return true;
}

std::function<void(engine::Ref*)> FoodPopLayer::onLocateClickCallback(
    const std::string& callbackName) {
    using Handler = void (FoodPopLayer::*)(engine::Ref*);
    static const std::pair<const char*, Handler> CALLBACKS[] = {
        {"onDivide", &FoodPopLayer::onDivide},
    };
    if (auto callback = findCallback(this, CALLBACKS, callbackName))
        return callback;
    return SeedPopLayer::onLocateClickCallback(callbackName);
}

void FoodPopLayer::initText() {
    if (auto* title = findDescendantByName<engine::ui::Text*>("TitleText"))
        title->setString(Localization::getText(TEXT_FOOD_TITLE));
    if (auto* noItem = findDescendantByName<engine::Label*>("NoItemText"))
        noItem->setString(Localization::getText(TEXT_FOOD_NO_ITEM));
}

void FoodPopLayer::onGoShop(engine::Ref* sender) {
    // The shop opens on its foods.
    kz::UserData::getInstance()->setNeedFood(true);
    SeedPopLayer::onGoShop(sender);
}

void FoodPopLayer::showItem(engine::Node* node, const engine::ValueMap& entry, bool selected) {
    SeedPopLayer::showItem(node, entry, selected);
}

// Only reports the choice and leaves the closing to delayClose; once that has run, a click still
// plays the sound but reports nothing.
void FoodPopLayer::onDivide(engine::Ref* sender) {
    (void)sender;
    kz::Audio::getInstance()->playEffect("decision.mp3");
    if (_selectCallback)
        _selectCallback(DIVIDE_ITEM_ID);
}

void FoodPopLayer::delayClose() {
    if (_closing)
        return;
    // From here a repeated call returns early, so the close callback and the removal are scheduled
    // once.
    _closing = true;
    // A second choice in the meantime finds nothing to call.
    _selectCallback = nullptr;
    // The close callback comes before RemoveSelf, while the layer is still in the scene.
    runAction(engine::Sequence::create(engine::DelayTime::create(DELAY_CLOSE_SECONDS),
                                       engine::CallFunc::create([this]() {
                                           if (_closeCallback)
                                               _closeCallback();
                                       }),
                                       engine::RemoveSelf::create(), nullptr));
}
