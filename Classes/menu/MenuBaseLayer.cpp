/*
 * Opens the pop-ups that the menu asks for. showMenu hands the menu a callback into onMenuClicked,
 * which maps the reported item number to one of the virtual show methods, so a subclass can
 * replace a single reaction. A document that fails to load opens nothing.
 */
#include "menu/MenuBaseLayer.h"

#include "Config/BuildSettings.h"
#include "common/Display.h"
#include "common/Popup.h"
#include "help/HelpHouseLayer.h"
#include "help/HelpLayer.h"
#include "kz/NativeUtility.h"
#include "menu/MenuLayer.h"
#include "menu/ReviewLayer.h"
#include "setting/SettingLayer.h"

void MenuBaseLayer::showMenu() {
    MenuLayer* menu = MenuLayer::load();
    if (!menu)
        return;
    menu->setCallback([this](int item) { onMenuClicked(item); });
    showPopup(this, menu);
    Display::adjustPosition(menu, false, 0);
}

// MenuLayer calls this before it removes itself, so a pop-up opened here is added while the menu
// is still in place.
void MenuBaseLayer::onMenuClicked(int item) {
    switch (item) {
        case MENU_ITEM_PHOTO:
            readyToTakePhoto();
            break;
        case MENU_ITEM_FIELD_HELP:
            showFieldHelp();
            break;
        case MENU_ITEM_HOUSE_HELP:
            showHouseHelp();
            break;
        case MENU_ITEM_SETTING:
            showSetting();
            break;
        case MENU_ITEM_REVIEW:
            showReviewPop();
            break;
        case MENU_ITEM_HOUSE_AD:
            showHouseAd();
            break;
        default:
            break;
    }
}

void MenuBaseLayer::showFieldHelp() {
    HelpLayer* help = HelpLayer::load();
    if (!help)
        return;
    // The hook is called through this, so a subclass's override runs even though the base version
    // is empty.
    help->setCallback([this]() { onFirstFieldHelpDone(); });
    showPopup(this, help);
}

void MenuBaseLayer::onFirstFieldHelpDone() {}

void MenuBaseLayer::showHouseHelp() {
    if (HelpHouseLayer* help = HelpHouseLayer::load())
        showPopup(this, help);
}

void MenuBaseLayer::showSetting() {
    if (SettingLayer* setting = SettingLayer::load())
        showPopup(this, setting);
}

void MenuBaseLayer::showReviewPop() {
    ReviewLayer* review = ReviewLayer::load();
    if (!review)
        return;
    review->setCallback([this]() { onReviewGot(); });
    showPopup(this, review);
}

void MenuBaseLayer::onReviewGot() {}

void MenuBaseLayer::showHouseAd() {
    kz::NativeUtility::openUrl(SPRIG_OTHER_APP_STORE_URL);
}
