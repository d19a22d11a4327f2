#pragma once

#include <functional>
#include <string>

#include "engine/core/Layer.h"
#include "engine/documents/DocumentLoader.h"

namespace engine {
class Node;
}

// The daily login bonus: a card of eight days, today's reward paid once the pop-up is on
// screen, revealed, then stamped on its day. The cycle counts collected bonuses, so a missed
// day never resets it.
class LoginBonusLayer : public engine::Layer, public engine::WidgetCallbackHandler {
public:
    using GotCallback = std::function<void(int kind)>;

    static constexpr const char* DOCUMENT = "main/LoginBonusLayer.csb";
    static constexpr const char* BONUS_POP_SPRITE = "BonusPopSprite";
    static constexpr const char* BONUS_NODE = "BonusNode";
    static constexpr const char* ICON_SPRITE_FORMAT = "IconSprite%d";
    static constexpr const char* BONUS_SPRITE = "BonusSprite";
    static constexpr const char* SHADE_SPRITE = "ShadeSprite";
    static constexpr const char* STAMP_SPRITE = "StampSprite";
    static constexpr const char* RESULT_LAYOUT = "ResultLayout";
    static constexpr const char* ITEM_SPRITE = "ItemSprite";
    static constexpr const char* MESSAGE_TEXT = "MessageText";
    static constexpr const char* LIGHT_SPRITE = "LightSprite";
    static constexpr const char* CAT_SPRITE = "CatSprite";
    static constexpr const char* TITLE_SPRITE = "TitleSprite";

    static constexpr int CYCLE_DAYS = 8;
    static constexpr int KIND_NONE = -1;
    static constexpr int KIND_SILVER = 0;
    static constexpr int KIND_GOLD = 1;

    ENGINE_CREATE_FUNC(LoginBonusLayer)
    // Registers the reader, loads the document and localises it; null when that fails.
    static LoginBonusLayer* load();

    void onEnter() override;
    void onEnterTransitionDidFinish() override;
    std::function<void(engine::Ref*)> onLocateClickCallback(const std::string& name) override;

    // The reward of a day of the cycle (1..8): its kind, and its amount through `amount`;
    // any other day gives KIND_NONE and leaves `amount` alone.
    static int getBonus(int day, int* amount);
    static std::string getItemName(int kind);

    void showSpot();
    void showBonus();
    void showStamp();
    void onResultClick(engine::Ref* sender);
    void onClick(engine::Ref* sender);

    void setGotCallback(const GotCallback& callback) { gotCallback = callback; }
    int getBonusKind() const { return bonusKind; }
    int getBonusAmount() const { return bonusAmount; }
    bool isClosable() const { return closable; }

    // The icon of a day of the cycle, or null.
    engine::Node* getIcon(int day) const;

protected:
    LoginBonusLayer() = default;

    int bonusKind = KIND_NONE;
    int bonusAmount = 0;
    bool closable = false;
    GotCallback gotCallback;

private:
    // Today's day of the cycle, with today's bonus already counted.
    static int collectedDay();
    void showCard();
    void pay();
    void playOpening();
    void setMarksVisible(int day, bool visible);
};
