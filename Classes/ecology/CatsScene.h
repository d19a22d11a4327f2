#pragma once

#include "kz/DateLayer.h"

namespace engine {
class Scene;
}

class CatsLayer;

// The cat encyclopedia: holds the list document, whose root is the CatsLayer.
class CatsScene : public kz::DateLayer {
public:
    static constexpr const char* SCREEN_NAME = "CATS_INFO";
    static constexpr const char* CATS_LAYER_NAME = "CatsLayer";

    static engine::Scene* createScene();
    ENGINE_CREATE_FUNC(CatsScene)

    bool init() override;
    void onEnterTransitionDidFinish() override;

    CatsLayer* getCatsLayer() const;

protected:
    CatsScene() = default;
};
