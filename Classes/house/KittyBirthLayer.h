#pragma once

#include <functional>
#include <string>

#include "engine/base/Geometry.h"
#include "engine/core/Layer.h"
#include "engine/documents/DocumentLoader.h"

// The birth pop-up: the mother cat where she sat, three lines of text one after another,
// then the kitten under a turning light; a tap closes it once the kitten is shown.
class KittyBirthLayer : public engine::Layer, public engine::WidgetCallbackHandler {
public:
    using Callback = std::function<void(int catId)>;

    static constexpr const char* DOCUMENT = "house/KittyBirthLayer.csb";
    static constexpr const char* PANEL = "Panel";
    static constexpr const char* TEXT_NODE = "TextNode";
    static constexpr const char* TEXT_FORMAT = "Text%d";
    static constexpr const char* KITTY_NODE = "KittyNode";
    static constexpr const char* DETAIL_TEXT = "DetailText";
    static constexpr const char* LIGHT_SPRITE = "LightSprite";
    static constexpr const char* CAT_NAME = "CAT";
    static constexpr const char* CLOSING_NAME = "KittyBirthWillRemove";
    // Text ids: the kitten line, and the first of the three lines before it.
    static constexpr int TEXT_BORN = 24;
    static constexpr int TEXT_LINES_BASE = 24;
    static constexpr int TEXT_LINE_COUNT = 3;
    static constexpr float TEXT_FADE_SECONDS = 1.0f;
    static constexpr float TEXT_HOLD_SECONDS = 1.0f;
    static constexpr float BREATH_SECONDS = 0.5f;
    static constexpr float LIGHT_TURN_SECONDS = 3.0f;
    static constexpr float LIGHT_FADE_SECONDS = 0.1f;
    static constexpr float CLOSABLE_DELAY = 0.5f;
    static constexpr float KITTY_DROP = 50;
    static constexpr unsigned int FOREVER = 2147483647u;

    ENGINE_CREATE_FUNC(KittyBirthLayer)
    // Registers the reader, loads the document and localises it; null when that fails.
    static KittyBirthLayer* load();

    virtual int getCatId() const;
    virtual Callback getCallback() const;
    virtual void setCallback(const Callback& callback);
    std::function<void(engine::Ref*)> onLocateClickCallback(const std::string& name) override;

    // Starts the pop-up for the cat, drawn standing at the world point.
    void showCat(int catId, const engine::Vec2& point);
    void showText();
    void showKitty();
    void onClick(engine::Ref* sender);

    bool isClosable() const { return _closable; }
    int getTextStep() const { return _textStep; }

protected:
    KittyBirthLayer() = default;

private:
    int _catId = 0;
    Callback _callback;
    bool _closable = false;
    int _textStep = 0;
};
