#pragma once

#include <functional>
#include <string>

#include "engine/core/Layer.h"
#include "engine/documents/DocumentLoader.h"

// The kitten's card ("ecology/KittyDetailLayer.csb") above a cat's encyclopedia page: the
// kitten, its name and its personality; a tap anywhere closes it.
class KittyDetailLayer : public engine::Layer, public engine::WidgetCallbackHandler {
public:
    static constexpr const char* DOCUMENT = "ecology/KittyDetailLayer.csb";
    static constexpr const char* KITTY_SPRITE_NAME = "KittySprite";
    static constexpr float KITTY_DROP = 50;
    static constexpr float LINE_HEIGHT = 32;
    // A longer personality (in bytes) needs the texts raised, except in Japanese.
    static constexpr size_t LONG_DETAIL_BYTES = 90;
    static constexpr float NAME_RAISE = 7;
    static constexpr float DETAIL_RAISE = 14;
    static constexpr float CLOSE_DELAY_SECONDS = 0.2f;

    ENGINE_CREATE_FUNC(KittyDetailLayer)

    void onEnter() override;

    virtual int getCatId() const { return _catId; }

    std::function<void(engine::Ref*)> onLocateClickCallback(
        const std::string& callbackName) override;

    void showCat(int catId);
    void onClick(engine::Ref* sender);

    bool isClosable() const { return _closable; }

protected:
    KittyDetailLayer() = default;

private:
    void replaceDetailText();

    int _catId = 0;
    bool _closable = false;
};
