/*
 * Starts the game, pauses and resumes it, and plans local notifications for the time the player is
 * away. Launch stores the language, runs the native setup, loads the game data, configures the
 * director, registers the screen factories and then runs the intro scene. Going to the background
 * schedules notifications from one constant table; launch and the return to the foreground cancel
 * them by the ids in that same table.
 */
#include "AppDelegate.h"

#include "engine/core/Director.h"

#include "IntroScene.h"
#include "album/AlbumDetailScene.h"
#include "album/AlbumListScene.h"
#include "common/ScreenFlow.h"
#include "ecology/CatDetailScene.h"
#include "ecology/CatsScene.h"
#include "friend/FriendDetailScene.h"
#include "friend/FriendListScene.h"
#include "house/HouseScene.h"
#include "kz/Audio.h"
#include "kz/GameData.h"
#include "kz/LocalNotification.h"
#include "kz/Localization.h"
#include "kz/NativeUtility.h"
#include "kz/UserData.h"
#include "main/MainScene.h"
#include "shop/ShopScene.h"
#include "theme/HouseThemeScene.h"
#include "theme/ThemeScene.h"
#include "zeb/Zebmanager.h"

namespace {

constexpr float DESIGN_WIDTH = 640;
constexpr float DESIGN_HEIGHT = 1136;
constexpr double FRAME_INTERVAL = 1.0 / 60.0;
// This distribution shows simplified Chinese whatever was stored before.
constexpr int LANGUAGE_CODE = 3;

// One row of the table: the id under which a notification is shown and later cancelled, the delay
// counted from the moment of scheduling, and the number of the text looked up at that moment.
struct ScheduledNotification {
    int id;
    int delaySeconds;
    int textId;
};

// Id 1 is scheduled only while a seed will grow; the others always.
constexpr int SEED_GROWING_ID = 1;
// Cancelling walks this table too, so a row removed here is no longer cancelled under its id.
// Delays are in seconds: 14 days is 14 * 86400 = 1209600.
constexpr ScheduledNotification NOTIFICATIONS[] = {
    {1, 18000, 15},    // 5 hours
    {2, 86400, 16},    // 1 day
    {3, 259200, 17},   // 3 days
    {4, 432000, 18},   // 5 days
    {5, 1209600, 19},  // 14 days
    {6, 2592000, 20},  // 30 days
};

}  // namespace

// The language code is stored before the game data is first fetched, because the search paths and
// tables follow the stored language.
bool AppDelegate::applicationDidFinishLaunching() {
    // Our texture containers always decode to premultiplied surfaces, and the front end has
    // made the view (titled "Sprigloam") before it calls this hook.
    kz::UserData::getInstance()->setLanguageCode(LANGUAGE_CODE);
    Zebmanager::getInstance()->initJni();
    kz::NativeUtility::registerNativeCallbacks();
    // Search paths for the stored language, then every table.
    kz::GameData::getInstance();

    engine::Director* director = engine::Director::getInstance();
    director->setDisplayStats(false);
    director->setAnimationInterval(FRAME_INTERVAL);
    director->setDesignResolutionSize(DESIGN_WIDTH, DESIGN_HEIGHT,
                                      engine::ResolutionPolicy::SHOW_ALL);
    // The factories have to be registered before the intro hands over, since it opens the garden
    // by its SceneID.
    registerScenes();
    engine::Scene* intro = IntroScene::createScene();
    // Without an intro scene the launch reports failure, and pending notifications are left as
    // they were.
    if (!intro)
        return false;
    director->runWithScene(intro);
    cancelLocalNotification();
    return true;
}

// The player's opt-out is tested here and not in registerLocalNotification, so a direct call to
// that method schedules whatever the setting says.
void AppDelegate::applicationDidEnterBackground() {
    engine::Director::getInstance()->stopAnimation();
    kz::Audio::getInstance()->pauseBgm();
    if (!kz::UserData::getInstance()->isNotificationDisable())
        registerLocalNotification();
}

// Cancelling does not look at the opt-out, so notifications scheduled before the player changed
// that setting are withdrawn as well.
void AppDelegate::applicationWillEnterForeground() {
    engine::Director::getInstance()->startAnimation();
    kz::Audio::getInstance()->resumeBgm();
    cancelLocalNotification();
}

void AppDelegate::registerScenes() {
    ScreenFlow::registerScene(SceneID::MAIN, MainScene::createScene);
    ScreenFlow::registerScene(SceneID::SHOP, ShopScene::createScene);
    ScreenFlow::registerScene(SceneID::HOUSE, HouseScene::createScene);
    ScreenFlow::registerScene(SceneID::THEME, ThemeScene::createScene);
    ScreenFlow::registerScene(SceneID::HOUSE_THEME, HouseThemeScene::createScene);
    ScreenFlow::registerScene(SceneID::CATS, CatsScene::createScene);
    ScreenFlow::registerScene(SceneID::CAT_DETAIL, CatDetailScene::createScene);
    ScreenFlow::registerScene(SceneID::ALBUM_LIST, AlbumListScene::createScene);
    ScreenFlow::registerScene(SceneID::ALBUM_DETAIL, AlbumDetailScene::createScene);
    ScreenFlow::registerScene(SceneID::FRIEND_LIST, FriendListScene::createScene);
    ScreenFlow::registerScene(SceneID::FRIEND_DETAIL, FriendDetailScene::createScene);
}

void AppDelegate::registerLocalNotification() {
    bool seedWillGrow = kz::UserData::getInstance()->isSeedWillGrow();
    for (const ScheduledNotification& entry : NOTIFICATIONS) {
        // With no seed about to grow, the loop passes over id 1 and schedules ids 2 to 6.
        if (entry.id == SEED_GROWING_ID && !seedWillGrow)
            continue;
        kz::LocalNotification::show(Localization::getText(entry.textId), entry.delaySeconds,
                                    entry.id);
    }
}

void AppDelegate::cancelLocalNotification() {
    for (const ScheduledNotification& entry : NOTIFICATIONS)
        kz::LocalNotification::cancel(entry.id);
}
