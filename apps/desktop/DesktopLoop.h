#pragma once

#include <SDL.h>

#include <functional>
#include <memory>

#include "engine/base/Geometry.h"

#include "DesktopWindow.h"
#include "SessionRecorder.h"

namespace engine {
class Application;
class TextInput;
class Renderer;
}  // namespace engine
typedef struct _cairo_surface cairo_surface_t;

// Real time as the loop sees it: a monotonic clock in seconds and two ways of waiting. Tests
// give the loop their own.
class RealTime {
public:
    virtual ~RealTime() = default;
    virtual double now() = 0;
    virtual void sleep(double seconds) = 0;
    // Until an SDL event is queued or the time has passed.
    virtual void waitForEvent(double seconds) = 0;

    // SDL's performance counter, SDL_Delay and SDL_WaitEventTimeout.
    static RealTime& sdl();
};

// The desktop's main loop: SDL events in (the left mouse button is the finger, B / F the
// background and foreground, S a screenshot, Esc quits), frames through the director, the
// framebuffer out to the window. While it lives the director draws into its framebuffer and a
// focused text field turns SDL's text input on.
//
// A frame steps the real time since the one before; with a recorder it steps exactly 1/60 s,
// paced to real time, and every input is written down before the game sees it. Time in the
// background then passes as frames of 1/60 s that only move the virtual clock.
class DesktopLoop {
public:
    static constexpr int FRAME_WIDTH = 640;
    static constexpr int FRAME_HEIGHT = 1136;

    DesktopLoop(engine::Application& app, DesktopWindow& window,
                SessionRecorder* recorder = nullptr, RealTime& realTime = RealTime::sdl());
    ~DesktopLoop();
    DesktopLoop(const DesktopLoop&) = delete;
    DesktopLoop& operator=(const DesktopLoop&) = delete;

    // The launch hook and the first frame, before any input; false when the hook fails.
    bool launch();
    // Until the window closes, Esc, or the game ends the application.
    void run();
    // One turn: the events that arrived, then one frame (in the background, the frames of
    // the time away); false once the loop is to end.
    bool step();
    bool isInBackground() const { return _inBackground; }

private:
    void frame();
    void passTimeAway();
    void handleEvents();
    void handleEvent(const SDL_Event& event);
    void handleKey(SDL_Keycode key);
    using Touch = SessionRecorder::Touch;
    void touch(Touch phase, const engine::Vec2& point);
    // The held mouse button's touch ends as cancelled; its button coming up is then no touch.
    void cancelTouch();
    // Applies a key's edit to the focused text field; a recorder hears the field's new text.
    void editText(const std::function<void(engine::TextInput&)>& edit);
    void saveScreenshot();

    engine::Application& _app;
    DesktopWindow& _window;
    SessionRecorder* _recorder;
    RealTime& _realTime;
    cairo_surface_t* _framebuffer;
    std::unique_ptr<engine::Renderer> _renderer;
    double _lastFrame = 0;
    // Background frames already passed since the loop stopped (recording only).
    double _backgroundSince = 0;
    long long _backgroundFrames = 0;
    bool _quit = false;
    bool _inBackground = false;
    bool _mouseDown = false;
};
