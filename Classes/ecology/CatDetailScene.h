#pragma once

#include "kz/DateLayer.h"

namespace engine {
class Scene;
}

class CatDetailLayer;

// The encyclopedia's page of one cat (the selected one): holds the detail document, whose
// root is the CatDetailLayer.
class CatDetailScene : public kz::DateLayer {
public:
    static constexpr const char* DETAIL_LAYER_NAME = "CatDetailLayer";
    // Where the kitten balloons and cards live.
    static constexpr const char* KITTIES_SHEET = "house/kitties";

    static engine::Scene* createScene();
    ENGINE_CREATE_FUNC(CatDetailScene)

    bool init() override;

    CatDetailLayer* getDetailLayer() const;

protected:
    CatDetailScene() = default;
};
