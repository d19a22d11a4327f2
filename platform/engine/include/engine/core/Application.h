#pragma once

#include <functional>

namespace engine {

// The three hooks through which a front end drives the game.
class Application {
public:
    virtual ~Application() = default;
    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() = 0;
    virtual void applicationWillEnterForeground() = 0;
};

// Front ends call these: the hook, then the engine's event for it.
namespace lifecycle {
constexpr const char* EVENT_COME_TO_BACKGROUND = "event_come_to_background";
constexpr const char* EVENT_COME_TO_FOREGROUND = "event_come_to_foreground";
bool launch(Application& app);
// Hook, then "event_come_to_background", then the durability hooks.
void enterBackground(Application& app);
void enterForeground(Application& app);  // hook, then "event_come_to_foreground"
// The game asks to end the application; the front end ends it after the current frame or
// command. Cleared for a fresh run. The durability hooks run at once.
void requestEnd();
bool isEndRequested();
void clearEndRequest();
// A service that keeps data (the settings store) makes it durable here: a backgrounded or ending
// game may be killed at any time. Hooks run in the order added and live for the process.
void addDurabilityHook(std::function<void()> hook);
}  // namespace lifecycle

}  // namespace engine
