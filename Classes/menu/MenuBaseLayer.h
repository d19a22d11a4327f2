#pragma once

#include "common/CameraLayer.h"

// The base of the garden and the house: the pop-ups both open the same way (menu, the two
// tutorials, settings, review prompt, the other app's store page) and the hooks they override.
class MenuBaseLayer : public CameraLayer {
public:
    // Item numbers the menu reports.
    static constexpr int MENU_ITEM_PHOTO = 0;
    static constexpr int MENU_ITEM_FIELD_HELP = 1;
    static constexpr int MENU_ITEM_HOUSE_HELP = 2;
    static constexpr int MENU_ITEM_SETTING = 3;
    static constexpr int MENU_ITEM_REVIEW = 4;
    static constexpr int MENU_ITEM_HOUSE_AD = 5;

    ENGINE_CREATE_FUNC(MenuBaseLayer)

    virtual void showMenu();
    // Any number outside the items does nothing.
    virtual void onMenuClicked(int item);
    virtual void showFieldHelp();
    // Runs when the field help closes the first time; nothing in the base.
    virtual void onFirstFieldHelpDone();
    virtual void showHouseHelp();
    virtual void showSetting();
    virtual void showReviewPop();
    // Runs after the review reward was given; nothing in the base.
    virtual void onReviewGot();
    virtual void showHouseAd();

protected:
    MenuBaseLayer() = default;
};
