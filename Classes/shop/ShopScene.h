#pragma once

#include "kz/DateLayer.h"

namespace engine {
class Scene;
}

class ShopLayer;

// The shop screen: holds the shop's document, whose root is the ShopLayer.
class ShopScene : public kz::DateLayer {
public:
    static constexpr const char* SCREEN_NAME = "SHOP";
    static constexpr const char* SHOP_LAYER_NAME = "ShopLayer";

    static engine::Scene* createScene();
    ENGINE_CREATE_FUNC(ShopScene)

    bool init() override;
    void onEnterTransitionDidFinish() override;

    ShopLayer* getShopLayer() const;

protected:
    ShopScene() = default;
};
