/*
 * Opens a resizable SDL window and shows cairo frames in it through one streaming texture. A
 * successful open() has to come before present(), because it creates the renderer and texture that
 * present() uses and stores the frame size that present() checks. Each failure in open() returns
 * early with a message and leaves what was already made to the destructor.
 */
#include "DesktopWindow.h"

#include <SDL.h>
#include <cairo.h>

#include <algorithm>
#include <cmath>

// Releases in reverse order of creation, since the texture belongs to the renderer and the
// renderer to the window. The null checks cover a window that was never opened or whose open()
// stopped halfway.
DesktopWindow::~DesktopWindow() {
    if (_texture)
        SDL_DestroyTexture(_texture);
    if (_renderer)
        SDL_DestroyRenderer(_renderer);
    if (_window)
        SDL_DestroyWindow(_window);
}

bool DesktopWindow::open(const char* title, int framebufferWidth, int framebufferHeight,
                         double shareOfDesktopHeight, std::string* error) {
    _width = framebufferWidth;
    _height = framebufferHeight;
    SDL_DisplayMode desktop;
    // Half the framebuffer size is the fallback when the desktop mode cannot be read: 640x1136
    // gives 320x568.
    int windowHeight = framebufferHeight / 2;
    int windowWidth = framebufferWidth / 2;
    if (SDL_GetDesktopDisplayMode(0, &desktop) == 0 && desktop.h > 0) {
        // With a share of 0.9, a 1920x1080 desktop and a 640x1136 framebuffer, height gives
        // 972/1136, about 0.856, and width gives 2.7. The smaller wins, so the window is 548x972.
        double scale = shareOfDesktopHeight * desktop.h / framebufferHeight;
        // A wide design on a narrow screen fits by width instead.
        scale = std::min(scale, shareOfDesktopHeight * desktop.w / framebufferWidth);
        windowWidth = static_cast<int>(std::lround(framebufferWidth * scale));
        windowHeight = static_cast<int>(std::lround(framebufferHeight * scale));
    }
    _window = SDL_CreateWindow(title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, windowWidth,
                               windowHeight, SDL_WINDOW_SHOWN | SDL_WINDOW_RESIZABLE);
    if (!_window) {
        *error = std::string("cannot open a window: ") + SDL_GetError();
        return false;
    }
    _renderer = SDL_CreateRenderer(_window, -1, SDL_RENDERER_ACCELERATED);
    if (!_renderer)
        _renderer = SDL_CreateRenderer(_window, -1, SDL_RENDERER_SOFTWARE);
    if (!_renderer) {
        *error = std::string("cannot draw into the window: ") + SDL_GetError();
        return false;
    }
    // SDL reads this hint when a texture is created, so it has to be set before the call below.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    // Letterboxing and mouse coordinates in framebuffer pixels come with the logical size.
    SDL_RenderSetLogicalSize(_renderer, framebufferWidth, framebufferHeight);
    _texture = SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                 framebufferWidth, framebufferHeight);
    if (!_texture) {
        *error = std::string("cannot make the frame texture: ") + SDL_GetError();
        return false;
    }
    // The framebuffer is opaque where the scene drew; nothing beneath should show through.
    SDL_SetTextureBlendMode(_texture, SDL_BLENDMODE_NONE);
    return true;
}

void DesktopWindow::present(cairo_surface_t* surface) {
    // Cairo may still hold pending drawing; the flush completes it before the pixels are read
    // directly.
    cairo_surface_flush(surface);
    const unsigned char* pixels = cairo_image_surface_get_data(surface);
    // A surface without pixels or of another size is not uploaded, as the copy would read by the
    // texture's dimensions. The texture then keeps its earlier content, and that is what gets
    // presented.
    if (pixels && cairo_image_surface_get_width(surface) == _width &&
        cairo_image_surface_get_height(surface) == _height) {
        SDL_UpdateTexture(_texture, nullptr, pixels, cairo_image_surface_get_stride(surface));
    }
    // The black clear also paints the bars beside the picture when the window's aspect differs
    // from the frame's.
    SDL_SetRenderDrawColor(_renderer, 0, 0, 0, 255);
    SDL_RenderClear(_renderer);
    SDL_RenderCopy(_renderer, _texture, nullptr, nullptr);
    SDL_RenderPresent(_renderer);
}
