/*
 * Turns the menu's buttons into actions of two kinds. Shop, albums, cats, friends and themes open
 * their scene directly through ScreenFlow, while photo, help, settings, review and the other app
 * are reported as an item number through reportAndClose, which leaves the work to whoever set
 * _callback. The item numbers are those of MenuBaseLayer, so the two classes have to change
 * together.
 */
#include "menu/MenuLayer.h"

#include "engine/ui/Text.h"

#include "common/CallbackTable.h"
#include "common/Popup.h"
#include "common/ScreenFlow.h"
#include "help/HelpSelectionLayer.h"
#include "kz/Audio.h"
#include "kz/Localization.h"
#include "kz/UserData.h"
#include "menu/MenuBaseLayer.h"
#include "menu/MenuLayerReader.h"

namespace {

using TouchType = engine::ui::Widget::TouchEventType;

void playDecision() {
    kz::Audio::getInstance()->playEffect("decision.mp3");
}

}  // namespace

MenuLayer* MenuLayer::load() {
    return ScreenFlow::load<MenuLayer, MenuLayerReader>(DOCUMENT);
}

void MenuLayer::onEnter() {
    TouchLayer::onEnter();
    if (auto* title = getChildByName<engine::ui::Text*>("TitleText"))
        title->setString(Localization::getScreenText(Localization::ScreenText::MENU_TITLE));
    // Neither entry is offered in this distribution.
    for (const char* name : {"ReviewButton", "HouseAdButton"}) {
        // The buttons are only hidden; their handlers stay in the click table below, so the
        // document's callback names still resolve.
        if (engine::Node* button = getChildByName(name))
            button->setVisible(false);
    }
}

std::function<void(engine::Ref*)> MenuLayer::onLocateClickCallback(
    const std::string& callbackName) {
    using Handler = void (MenuLayer::*)(engine::Ref*);
    static const std::pair<const char*, Handler> CALLBACKS[] = {
        {"goHouseApp", &MenuLayer::goHouseApp},
        {"review", &MenuLayer::review},
    };
    return findCallback(this, CALLBACKS, callbackName);
}

std::function<void(engine::Ref*, TouchType)> MenuLayer::onLocateTouchCallback(
    const std::string& callbackName) {
    using Handler = void (MenuLayer::*)(engine::Ref*, TouchType);
    // These handlers also receive the touch type and act on ENDED alone, so that one press does
    // not trigger them several times. The two in the click table get no type and act on each call.
    static const std::pair<const char*, Handler> CALLBACKS[] = {
        {"close", &MenuLayer::close},
        {"goShop", &MenuLayer::goShop},
        {"showAlbums", &MenuLayer::showAlbums},
        {"showCats", &MenuLayer::showCats},
        {"showFriends", &MenuLayer::showFriends},
        {"showHelp", &MenuLayer::showHelp},
        {"showNews", &MenuLayer::showNews},
        {"showSettings", &MenuLayer::showSettings},
        {"showThemes", &MenuLayer::showThemes},
        {"takePhoto", &MenuLayer::takePhoto},
    };
    return findCallback(this, CALLBACKS, callbackName);
}

void MenuLayer::goHouseApp(engine::Ref* sender) {
    (void)sender;
    playDecision();
    // Stored before the report, so the flag is already off when the callback runs.
    kz::UserData::getInstance()->setShowHouseAd(false);
    reportAndClose(MenuBaseLayer::MENU_ITEM_HOUSE_AD);
}

void MenuLayer::review(engine::Ref* sender) {
    (void)sender;
    playDecision();
    reportAndClose(MenuBaseLayer::MENU_ITEM_REVIEW);
}

void MenuLayer::close(engine::Ref* sender, TouchType type) {
    (void)sender;
    if (type != TouchType::ENDED)
        return;
    kz::Audio::getInstance()->playEffect("return.mp3");
    // Closes without a report, so the owner's callback does not run.
    removeFromParent();
}

void MenuLayer::goShop(engine::Ref* sender, TouchType type) {
    (void)sender;
    if (type != TouchType::ENDED)
        return;
    playDecision();
    ScreenFlow::open(SceneID::SHOP);
}

void MenuLayer::showAlbums(engine::Ref* sender, TouchType type) {
    (void)sender;
    if (type != TouchType::ENDED)
        return;
    playDecision();
    ScreenFlow::open(SceneID::ALBUM_LIST);
}

void MenuLayer::showCats(engine::Ref* sender, TouchType type) {
    (void)sender;
    if (type != TouchType::ENDED)
        return;
    playDecision();
    ScreenFlow::open(SceneID::CATS);
}

void MenuLayer::showFriends(engine::Ref* sender, TouchType type) {
    (void)sender;
    if (type != TouchType::ENDED)
        return;
    playDecision();
    ScreenFlow::open(SceneID::FRIEND_LIST);
}

void MenuLayer::showThemes(engine::Ref* sender, TouchType type) {
    (void)sender;
    if (type != TouchType::ENDED)
        return;
    playDecision();
    ScreenFlow::open(SceneID::THEME);
}

void MenuLayer::showHelp(engine::Ref* sender, TouchType type) {
    (void)sender;
    if (type != TouchType::ENDED)
        return;
    playDecision();
    HelpSelectionLayer* selection = HelpSelectionLayer::load();
    if (!selection)
        return;
    // The selection's choices count from 0 and the help items from 1: choice 0 becomes
    // MENU_ITEM_FIELD_HELP (1) and choice 1 becomes MENU_ITEM_HOUSE_HELP (2). Reordering either
    // side breaks this sum. The menu stays open under the selection until a choice arrives.
    selection->setCallback([this](int choice) { reportAndClose(choice + 1); });
    showPopup(this, selection);
}

void MenuLayer::showNews(engine::Ref* sender, TouchType type) {
    (void)sender;
    if (type == TouchType::ENDED)
        playDecision();
}

void MenuLayer::showSettings(engine::Ref* sender, TouchType type) {
    (void)sender;
    if (type != TouchType::ENDED)
        return;
    playDecision();
    reportAndClose(MenuBaseLayer::MENU_ITEM_SETTING);
}

void MenuLayer::takePhoto(engine::Ref* sender, TouchType type) {
    (void)sender;
    if (type != TouchType::ENDED)
        return;
    playDecision();
    reportAndClose(MenuBaseLayer::MENU_ITEM_PHOTO);
}

// Reports first and removes the menu afterwards, since removal may destroy it. The local copy
// keeps the function alive while it runs, even if the callback replaces _callback. Without a
// callback the menu just closes.
void MenuLayer::reportAndClose(int item) {
    std::function<void(int)> callback = _callback;
    if (callback)
        callback(item);
    removeFromParent();
}
