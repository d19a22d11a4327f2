/*
 * Supplies the theme screen with house themes: the records come from GameData, while the player's
 * choice is read from and written to UserData.
 */
#include "theme/HouseThemeLayer.h"

#include "Config/Config.h"
#include "common/ScreenFlow.h"
#include "kz/GameData.h"
#include "kz/UserData.h"

bool HouseThemeLayer::init() {
    if (!ThemeLayer::init())
        return false;
    _items = kz::GameData::getInstance()->getHouseThemes();
    return true;
}

void HouseThemeLayer::onEnter() {
    ThemeLayer::onEnter();
    updateArrowButtons();
}

void HouseThemeLayer::initPage() {
    const int order = kz::GameData::getInstance()->getHouseThemeOrder(
        kz::UserData::getInstance()->getHouseThemeId());
    // The first page shown is the one that holds the stored theme, found from its place in the
    // order and not from its id.
    _page = _pager.pageOf(order);
}

void HouseThemeLayer::changeTheme(int themeId) {
    kz::UserData::getInstance()->setHouseThemeId(themeId);
}

int HouseThemeLayer::themeIdInUse() const {
    return kz::UserData::getInstance()->getHouseThemeId();
}

bool HouseThemeLayer::canChoose(const engine::ValueMap& record) const {
    // An id of 0 or less needs no item; for the others one owned item is enough.
    if (KZMapAt(record, "id").asInt() <= 0)
        return true;
    return kz::UserData::getInstance()->getItemNumber(KZMapAt(record, "item_id").asInt()) >= 1;
}

void HouseThemeLayer::openChangedScene() {
    ScreenFlow::open(SceneID::HOUSE);
}
