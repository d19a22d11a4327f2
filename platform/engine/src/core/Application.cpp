#include "engine/Application.h"

#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/SettingsStore.h"

namespace engine {
namespace lifecycle {

namespace {
bool s_endRequested = false;
}  // namespace

bool launch(Application& app) {
    return app.applicationDidFinishLaunching();
}

void enterBackground(Application& app) {
    app.applicationDidEnterBackground();
    Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(EVENT_COME_TO_BACKGROUND);
    // A backgrounded game may be killed at any time: what the screens saved on the way out
    // goes into the settings file itself, not only its log.
    SettingsStore::getInstance()->checkpoint();
}

void enterForeground(Application& app) {
    app.applicationWillEnterForeground();
    Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(EVENT_COME_TO_FOREGROUND);
}

void requestEnd() {
    s_endRequested = true;
    SettingsStore::getInstance()->checkpoint();
}

bool isEndRequested() {
    return s_endRequested;
}

void clearEndRequest() {
    s_endRequested = false;
}

}  // namespace lifecycle
}  // namespace engine
