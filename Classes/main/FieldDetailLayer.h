#pragma once

#include <functional>
#include <string>

#include "engine/base/Value.h"
#include "engine/core/Layer.h"
#include "engine/documents/DocumentLoader.h"

class FieldSprite;

// The pop-up of a plot with a seed or a growing cat ("main/FieldDetailLayer.csb"): its name
// and picture, and how long the growth still needs or that the soil is dry.
class FieldDetailLayer : public engine::Layer, public engine::WidgetCallbackHandler {
public:
    static constexpr const char* DOCUMENT = "main/FieldDetailLayer.csb";
    static constexpr const char* TITLE_TEXT = "TitleText";
    static constexpr const char* DETAIL_TEXT = "DetailText";
    static constexpr const char* PICTURE = "Sprite";
    static constexpr float DETAIL_LINE_HEIGHT = 35;
    static constexpr float SEED_PICTURE_SCALE = 0.8f;
    static constexpr int TEXT_DRY = 9;
    static constexpr int TEXT_GROWN = 10;

    ENGINE_CREATE_FUNC(FieldDetailLayer)
    // Registers the reader, loads the document and localises it; null when that fails.
    static FieldDetailLayer* load();
    ~FieldDetailLayer() override;

    void onEnter() override;

    std::function<void(engine::Ref*)> onLocateClickCallback(
        const std::string& callbackName) override;

    // Call before the pop-up is entered.
    void setField(FieldSprite* plot);
    FieldSprite* getField() const { return _plot; }
    // The growth text for the plot's seed or cat record.
    std::string getDetail(const engine::ValueMap& record) const;
    void close(engine::Ref* sender);

protected:
    FieldDetailLayer() = default;

private:
    void showPicture(const engine::ValueMap& record);
    void showDetail(const engine::ValueMap& record);

    FieldSprite* _plot = nullptr;
};
