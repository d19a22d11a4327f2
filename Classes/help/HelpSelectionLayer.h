/*
 * Declares the pop-up that reports a tutorial choice as a number through a callback. The callback
 * has to be set before a tap for the choice to arrive, and click handlers are looked up by name
 * through onLocateClickCallback().
 */
#pragma once

#include <functional>
#include <string>

#include "engine/core/Layer.h"
#include "engine/documents/DocumentLoader.h"

// Asks which tutorial to show: 0 the garden's, 1 the house's.
class HelpSelectionLayer : public engine::Layer, public engine::WidgetCallbackHandler {
public:
    static constexpr const char* DOCUMENT = "help/HelpSelectionLayer.csb";
    static constexpr int CHOICE_FIELD = 0;
    static constexpr int CHOICE_HOUSE = 1;
    // Text numbers for Localization::getText(), used by onEnter().
    static constexpr int TEXT_FIELD_TITLE = 73;
    static constexpr int TEXT_ROOM_TITLE = 74;
    static constexpr float CLOSE_DELAY_SECONDS = 0.1f;

    ENGINE_CREATE_FUNC(HelpSelectionLayer)
    static HelpSelectionLayer* load();

    void onEnter() override;

    std::function<void(engine::Ref*)> onLocateClickCallback(
        const std::string& callbackName) override;

    void onFieldClick(engine::Ref* sender);
    void onHouseClick(engine::Ref* sender);
    void close(engine::Ref* sender);

    void setCallback(const std::function<void(int)>& callback) { _callback = callback; }

protected:
    HelpSelectionLayer() = default;

private:
    void choose(int choice);

    // Set by the first choice or close and not reset, so one pop-up gives at most one answer.
    bool _closing = false;
    std::function<void(int)> _callback;
};
