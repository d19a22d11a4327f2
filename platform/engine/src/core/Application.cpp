/*
 * Passes launch, background and foreground changes on to the application and its event listeners,
 * and keeps a flag for a requested end. Going to the background and requesting the end both run
 * the registered durability hooks, synchronously and in the order they were added.
 */
#include "engine/core/Application.h"

#include <vector>

#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"

namespace engine {
namespace lifecycle {

namespace {
bool s_endRequested = false;

std::vector<std::function<void()>>& durabilityHooks() {
    static std::vector<std::function<void()>> hooks;
    return hooks;
}

void runDurabilityHooks() {
    for (const auto& hook : durabilityHooks()) {
        hook();
    }
}
}  // namespace

bool launch(Application& app) {
    return app.applicationDidFinishLaunching();
}

void enterBackground(Application& app) {
    app.applicationDidEnterBackground();
    Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(EVENT_COME_TO_BACKGROUND);
    // Last, so the hooks see what the application callback and the event listeners have changed.
    runDurabilityHooks();
}

void enterForeground(Application& app) {
    app.applicationWillEnterForeground();
    Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(EVENT_COME_TO_FOREGROUND);
}

void requestEnd() {
    s_endRequested = true;
    runDurabilityHooks();
}

bool isEndRequested() {
    return s_endRequested;
}

void clearEndRequest() {
    s_endRequested = false;
}

void addDurabilityHook(std::function<void()> hook) {
    durabilityHooks().push_back(std::move(hook));
}

}  // namespace lifecycle
}  // namespace engine
