/*
 * Passes offer requests to the Java host through one static method and turns the integer codes
 * that come back into rewards, an end request or flag changes. One shared instance serves both
 * directions; initJni comes first, since it connects JavaCallBack to the host before it sends
 * Start. Cool-downs and the feeding boost are kept in the settings store as start times in
 * seconds, with 0 for "not started", so what is left is worked out on demand and no timer runs.
 */
#include "zeb/Zebmanager.h"

#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/core/Application.h"
#include "engine/core/Clock.h"
#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"
#include "engine/settings/SettingsStore.h"

#include "host/Host.h"
#include "host/HostTable.h"

#include "kz/UserData.h"

namespace {

constexpr const char* ZEB_CALL_JAVA = "ZebCallJava";
constexpr const char* ZEB_CALL_JAVA_SIGNATURE = "(Ljava/lang/String;)V";

engine::SettingsStore* store() {
    return engine::SettingsStore::getInstance();
}

}  // namespace

Zebmanager* Zebmanager::getInstance() {
    static Zebmanager* instance = new Zebmanager();
    return instance;
}

void Zebmanager::initJni() {
    // Registered before Start is sent, so an answer that comes straight back already has a
    // receiver. A call without an integer as its first argument is dropped.
    host::registerNativeCallback(host::ALT_ACTIVITY_CLASS, host::CALLBACK_ZEB_CALL_C,
                                 [](const host::Args& args) {
                                     if (!args.empty() && args[0].isInt())
                                         Zebmanager::getInstance()->JavaCallBack(args[0].number());
                                 });
    ZebManagerCallJni(COMMAND_START, false);
}

void Zebmanager::ZebManagerCallJni(const char* command, bool withCoolDown) {
    (void)withCoolDown;
    std::string text = command ? command : "";
    engine::log("Zebmanager: call %s", text.c_str());
    host::callStaticVoidMethod(host::ALT_ACTIVITY_CLASS, ZEB_CALL_JAVA, ZEB_CALL_JAVA_SIGNATURE,
                               {text});
    // The cool-down counts from the request, whatever the host answers; Start is no offer key and
    // stores nothing.
    if (isOfferKey(text))
        store()->setIntegerForKey(text, getNowTime());
}

int Zebmanager::getCD(const char* key) {
    int requested = store()->getIntegerForKey(key, 0);
    if (requested == 0)
        return 0;
    int now = getNowTime();
    int elapsed = now - requested;
    // Asked at 1000 with the clock now at 900: 900 is stored and elapsed becomes 0, so gold waits
    // its full 300 seconds and not 400.
    if (elapsed < 0) {
        store()->setIntegerForKey(key, now);
        elapsed = 0;
    }
    return getCD2(key, elapsed);
}

int Zebmanager::getCD2(const char* key, int elapsed) {
    std::string name = key ? key : "";
    int coolDown =
        (name == OFFER_FOOD || name == OFFER_FEEDING_BOOST) ? LONG_COOL_DOWN : GOLD_COOL_DOWN;
    int remaining = coolDown - elapsed;
    return remaining < 0 ? 0 : remaining;
}

bool Zebmanager::isexexpTime() {
    int started = store()->getIntegerForKey(KEY_REWARD, 0);
    if (started == 0)
        return false;
    int elapsed = getNowTime() - started;
    if (elapsed < 0)
        return false;
    if (elapsed < FEEDING_BOOST_SECONDS)
        return true;
    store()->setIntegerForKey(KEY_REWARD, 0);
    return false;
}

void Zebmanager::JavaCallBack(int code) {
    engine::log("Zebmanager: answer %d", code);
    switch (code) {
        case ANSWER_GOLD:
            engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(OFFER_GOLD);
            break;
        case ANSWER_FOOD:
            giveRandomFood();
            break;
        case ANSWER_FEEDING_BOOST:
            // A second answer 3 while the boost runs moves the start to now: the 1800 seconds
            // begin again and do not add up.
            store()->setIntegerForKey(KEY_REWARD, getNowTime());
            break;
        case ANSWER_END:
            engine::lifecycle::requestEnd();
            break;
        case ANSWER_FLAG_A:
            _flagA = true;
            break;
        case ANSWER_FLAG_B:
            _flagB = false;
            break;
        default:
            break;
    }
}

int Zebmanager::getNowTime() {
    return static_cast<int>(engine::Clock::getInstance().nowSeconds());
}

// Weights the items: of ten equal draws, 0 to 3 give 13 (40%), 4 to 6 give 14 (30%), 7 and 8 give
// 15 (20%), and 9 gives 16 (10%).
int Zebmanager::foodForDraw(int draw) {
    if (draw <= 3)
        return 13;
    if (draw <= 6)
        return 14;
    if (draw <= 8)
        return 15;
    return 16;
}

bool Zebmanager::isOfferKey(const std::string& key) {
    return key == OFFER_GOLD || key == OFFER_FOOD || key == OFFER_FEEDING_BOOST;
}

void Zebmanager::giveRandomFood() {
    // Four bits of the shared engine, drawn again above 9, so that 0 to 9 stay equally likely.
    unsigned draw = 0;
    do {
        draw = engine::Random::engine()() & 0xFu;
    } while (draw > 9);
    kz::UserData::getInstance()->ADGiveFood(foodForDraw(static_cast<int>(draw)));
}
