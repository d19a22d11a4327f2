#include <string>

#include "common/Popup.h"
#include "kz/GameData.h"
#include "kz/UserData.h"
#include "main/LoginBonusLayer.h"
#include "main/MainScene.h"

// Runs when the garden is on screen and after every server-date fetch; the run-time login
// flag lets one fetch offer the bonus at most once, and the day flag one bonus a server day.
void MainScene::checkLoginBonus() {
    kz::UserData* user = kz::UserData::getInstance();
    if (user->getLogin())
        return;
    user->setLogin(true);
    const std::string date = kz::GameData::getInstance()->getDateString();
    if (date.empty() || user->hasLoginBonusGot(date))
        return;
    LoginBonusLayer* bonus = LoginBonusLayer::load();
    if (!bonus)
        return;
    bonus->setGotCallback([this](int kind) { onLoginBonusGot(kind); });
    bonus->setName(LAYER_NAME_LOGIN_BONUS);
    showPopup(this, bonus);
}
