/*
 * Declares a layer that is loaded from the document named in DOCUMENT and connects that document's
 * widgets to its handlers by callback name. The click lookup returns functions that take just the
 * sender, while the touch lookup returns functions that also take the touch event type. The opener
 * passes in a function taking an int, and chosen items are reported through it.
 */
#pragma once

#include <functional>
#include <string>

#include "engine/documents/DocumentLoader.h"

#include "common/TouchLayer.h"

// The menu pop-up of the garden and the house. Entries that act on the screen are reported
// as item numbers (MenuBaseLayer's); it swallows every touch behind it.
class MenuLayer : public TouchLayer, public engine::WidgetCallbackHandler {
public:
    static constexpr const char* DOCUMENT = "menu/MenuLayer.csb";

    ENGINE_CREATE_FUNC(MenuLayer)
    static MenuLayer* load();

    void onEnter() override;

    std::function<void(engine::Ref*)> onLocateClickCallback(
        const std::string& callbackName) override;
    std::function<void(engine::Ref*, engine::ui::Widget::TouchEventType)> onLocateTouchCallback(
        const std::string& callbackName) override;

    // Stores a copy of the function, so whatever it captures must stay valid for as long as this
    // menu can report an item.
    void setCallback(const std::function<void(int)>& callback) { _callback = callback; }
    const std::function<void(int)>& getCallback() const { return _callback; }

    void goHouseApp(engine::Ref* sender);
    void review(engine::Ref* sender);
    // From here on the handlers have the signature of the touch lookup; the two above have that of
    // the click lookup.
    void close(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
    void goShop(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
    void showAlbums(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
    void showCats(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
    void showFriends(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
    void showHelp(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
    void showNews(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
    void showSettings(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
    void showThemes(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
    void takePhoto(engine::Ref* sender, engine::ui::Widget::TouchEventType type);

protected:
    MenuLayer() = default;

private:
    // Reports the item, then the menu goes.
    void reportAndClose(int item);

    std::function<void(int)> _callback;
};
