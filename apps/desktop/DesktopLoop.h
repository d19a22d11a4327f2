#pragma once

#include <SDL.h>

#include <memory>

#include "DesktopWindow.h"

namespace engine {
class Application;
class Renderer;
}  // namespace engine
typedef struct _cairo_surface cairo_surface_t;

// The desktop's main loop: SDL events in (the left mouse button is the finger, B / F the
// background and foreground, S a screenshot, Esc quits), frames of real elapsed time through
// the director, the framebuffer out to the window. While it lives the director draws into its
// framebuffer and a focused text field turns SDL's text input on.
class DesktopLoop {
public:
    static constexpr int FRAME_WIDTH = 640;
    static constexpr int FRAME_HEIGHT = 1136;

    DesktopLoop(engine::Application& app, DesktopWindow& window);
    ~DesktopLoop();
    DesktopLoop(const DesktopLoop&) = delete;
    DesktopLoop& operator=(const DesktopLoop&) = delete;

    // Until the window closes, Esc, or the game ends the application.
    void run();

private:
    void handleEvents();
    void handleEvent(const SDL_Event& event);
    void handleKey(SDL_Keycode key);
    void releaseMouse();
    void saveScreenshot();

    engine::Application& _app;
    DesktopWindow& _window;
    cairo_surface_t* _framebuffer;
    std::unique_ptr<engine::Renderer> _renderer;
    bool _quit = false;
    bool _inBackground = false;
    bool _mouseDown = false;
};
