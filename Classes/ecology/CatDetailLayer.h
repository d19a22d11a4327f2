#pragma once

#include <functional>
#include <string>

#include "engine/core/Layer.h"
#include "engine/documents/DocumentLoader.h"

class KittyDetailLayer;

// One cat's page ("ecology/CatDetailLayer.csb"), for the selected encyclopedia cat: name,
// stars, personality, growth, harvest count, best photo, and the kitten once it is born.
class CatDetailLayer : public engine::Layer, public engine::WidgetCallbackHandler {
public:
    static constexpr const char* DOCUMENT = "ecology/CatDetailLayer.csb";
    static constexpr int MAX_RARE = 5;
    // English names longer than this shrink the title in proportion.
    static constexpr size_t TITLE_MAX_BYTES = 26;
    static constexpr float LINE_HEIGHT = 32;
    static constexpr const char* KITTY_LAYER_NAME = "KittyDetailLayer";

    ENGINE_CREATE_FUNC(CatDetailLayer)

    void onEnter() override;

    std::function<void(engine::Ref*)> onLocateClickCallback(
        const std::string& callbackName) override;
    std::function<void(engine::Ref*, engine::ui::Widget::TouchEventType)> onLocateTouchCallback(
        const std::string& callbackName) override;

    void showKitty(engine::Ref* sender);
    void close(engine::Ref* sender, engine::ui::Widget::TouchEventType type);

    KittyDetailLayer* getKittyLayer() const;

protected:
    CatDetailLayer() = default;

private:
    void fill(int catId);
};
