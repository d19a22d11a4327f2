#pragma once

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
// Hook, then "event_come_to_background", then the stored settings are checkpointed.
void enterBackground(Application& app);
void enterForeground(Application& app);  // hook, then "event_come_to_foreground"
// The game asks to end the application; the front end ends it after the current frame or
// command. Cleared for a fresh run. The stored settings are checkpointed at once (and again when
// the process exits).
void requestEnd();
bool isEndRequested();
void clearEndRequest();
}  // namespace lifecycle

}  // namespace engine
