#pragma once

#include <string>

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Window;
typedef struct _cairo_surface cairo_surface_t;

// The game's window: a framebuffer-sized streaming texture shown scaled to the window with
// its aspect kept (letterboxed). Mouse coordinates arrive in framebuffer pixels.
class DesktopWindow {
public:
    DesktopWindow() = default;
    ~DesktopWindow();
    DesktopWindow(const DesktopWindow&) = delete;
    DesktopWindow& operator=(const DesktopWindow&) = delete;

    // A window of the given share of the desktop's height for a framebuffer of the given
    // pixels; false with a message when SDL cannot make one.
    bool open(const char* title, int framebufferWidth, int framebufferHeight,
              double shareOfDesktopHeight, std::string* error);
    // Uploads the surface (ARGB32, framebuffer-sized) and presents it.
    void present(cairo_surface_t* surface);
    // The SDL window, for whoever sends it events.
    SDL_Window* sdlWindow() const { return _window; }

private:
    SDL_Window* _window = nullptr;
    SDL_Renderer* _renderer = nullptr;
    SDL_Texture* _texture = nullptr;
    int _width = 0;
    int _height = 0;
};
