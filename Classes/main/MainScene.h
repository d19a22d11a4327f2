#pragma once

#include <string>

#include "engine/EventListener.h"
#include "engine/ui/Widget.h"
#include "kz/DateLayer.h"

namespace engine {
class Scene;
}

class BackgroundLayer;
class FieldLayer;
class FieldSprite;
class FishSprite;
class HeaderLayer;

// Node names of the garden's pop-ups.
extern const char* const LAYER_NAME_SEED_POP;
extern const char* const LAYER_NAME_FOOD_POP;
extern const char* const LAYER_NAME_WATERING_CAN;
extern const char* const LAYER_NAME_DETAIL_POP;
extern const char* const LAYER_NAME_LOGIN_BONUS;

// The garden: eight plots over the background, the header with the balances, the footer
// with the tools, and the pop-ups opened over them.
class MainScene : public kz::DateLayer {
public:
    static engine::Scene* createScene();
    static MainScene* create();

    bool init() override;

    // Pop-ups of the garden's tools.
    void openSeedPop();
    void closeSeedPop();
    void onSeedSelected(int seedId);
    void onSeedLayerClosed();
    void onSeedPlanted(FieldSprite* plot);
    void updateSeedPop();
    void openFoodPop();
    void closeFoodPop();
    void onFoodLayerClosed();
    void onFoodSelected(int foodId);
    void showFoods();
    void openWateringCan();
    void closeWateringCan();
    void onFriendEatingLayerClose(int friendId, bool becameFriend);

    FieldLayer* getFieldLayer() const { return fieldLayer; }
    HeaderLayer* getHeaderLayer() const { return headerLayer; }
    int getSelectedSeedId() const { return selectedSeedId; }
    int getSelectedSeedCount() const { return selectedSeedCount; }

protected:
    MainScene() = default;

    engine::Node* rootNode = nullptr;
    BackgroundLayer* backgroundLayer = nullptr;
    HeaderLayer* headerLayer = nullptr;
    engine::Node* footerNode = nullptr;
    engine::EventListenerCustom* dateListener = nullptr;
    FieldLayer* fieldLayer = nullptr;
    int selectedSeedId = 0;
    int selectedSeedCount = 0;
};
