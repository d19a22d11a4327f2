#pragma once

#include "main/SeedPopLayer.h"

// The food list shown when a visiting friend is touched ("main/top_menu/FoodPopLayer.csb").
// Its extra button sends the friend away without food.
class FoodPopLayer : public SeedPopLayer {
public:
    static constexpr const char* DOCUMENT = "main/top_menu/FoodPopLayer.csb";
    static constexpr float DELAY_CLOSE_SECONDS = 0.2f;
    // The item id handed to the garden by "onDivide".
    static constexpr int DIVIDE_ITEM_ID = -1;

    ENGINE_CREATE_FUNC(FoodPopLayer)

    bool init() override;

    std::function<void(engine::Ref*)> onLocateClickCallback(
        const std::string& callbackName) override;

    void initText() override;
    void onGoShop(engine::Ref* sender) override;
    void showItem(engine::Node* node, const engine::ValueMap& entry, bool selected) override;

    virtual void onDivide(engine::Ref* sender);
    // Takes no further choice and closes 0.2 seconds later.
    virtual void delayClose();

    static FoodPopLayer* load();

protected:
    FoodPopLayer() = default;

    bool _closing = false;
};
