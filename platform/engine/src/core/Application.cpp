#include "engine/Application.h"

#include "engine/Director.h"
#include "engine/EventDispatcher.h"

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
}

void enterForeground(Application& app) {
    app.applicationWillEnterForeground();
    Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(EVENT_COME_TO_FOREGROUND);
}

void requestEnd() {
    s_endRequested = true;
}

bool isEndRequested() {
    return s_endRequested;
}

void clearEndRequest() {
    s_endRequested = false;
}

}  // namespace lifecycle
}  // namespace engine
