#include "DesktopLoop.h"

#include <cairo.h>

#include <iostream>
#include <string>

#include "engine/Application.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/FileUtils.h"
#include "engine/Renderer.h"
#include "engine/TextInput.h"

namespace {

constexpr int LEFT_MOUSE_TOUCH_ID = 0;

double monotonicSeconds() {
    return static_cast<double>(SDL_GetPerformanceCounter()) /
           static_cast<double>(SDL_GetPerformanceFrequency());
}

void pace(double frameStart, double interval) {
    double left = frameStart + interval - monotonicSeconds();
    if (left > 0.001)
        SDL_Delay(static_cast<Uint32>(left * 1000));
}

engine::Vec2 toDesign(int framePixelX, int framePixelY) {
    return engine::Director::getInstance()->convertFrameToDesign(
        engine::Vec2(static_cast<float>(framePixelX), static_cast<float>(framePixelY)));
}

// The next free "screenshot-N.png" in the writable folder.
std::string nextScreenshotPath() {
    engine::FileUtils* files = engine::FileUtils::getInstance();
    for (int n = 1;; ++n) {
        std::string path = files->getWritablePath() + "screenshot-" + std::to_string(n) + ".png";
        if (!files->isFileExist(path))
            return path;
    }
}

}  // namespace

DesktopLoop::DesktopLoop(engine::Application& app, DesktopWindow& window)
    : _app(app),
      _window(window),
      _framebuffer(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, FRAME_WIDTH, FRAME_HEIGHT)) {
    engine::Director* director = engine::Director::getInstance();
    director->setFrameSize(engine::Size(FRAME_WIDTH, FRAME_HEIGHT));
    _renderer = std::make_unique<engine::Renderer>(_framebuffer);
    director->setRenderer(_renderer.get());

    // Text input only while a text field has focus, so letters stay shortcuts otherwise.
    SDL_StopTextInput();
    engine::TextInput::getInstance().setFocusListener([](bool focused) {
        if (focused) {
            SDL_StartTextInput();
        } else {
            SDL_StopTextInput();
        }
    });
}

DesktopLoop::~DesktopLoop() {
    engine::TextInput::getInstance().setFocusListener(nullptr);
    engine::Director::getInstance()->setRenderer(nullptr);
    _renderer.reset();
    cairo_surface_destroy(_framebuffer);
}

void DesktopLoop::run() {
    engine::Director* director = engine::Director::getInstance();
    double last = monotonicSeconds();
    while (!_quit) {
        const double frameStart = monotonicSeconds();
        handleEvents();
        if (_quit)
            break;
        if (_inBackground) {
            // The loop stops: nothing runs and nothing is drawn until F.
            SDL_WaitEventTimeout(nullptr, 100);
            last = monotonicSeconds();
            continue;
        }
        const double now = monotonicSeconds();
        director->mainLoop(static_cast<float>(now - last));
        // The game ended the application (a host answer asked for it).
        if (engine::lifecycle::isEndRequested())
            _quit = true;
        last = now;
        _window.present(_framebuffer);
        pace(frameStart, director->getAnimationInterval());
    }
}

void DesktopLoop::handleEvents() {
    SDL_Event event;
    while (SDL_PollEvent(&event))
        handleEvent(event);
}

void DesktopLoop::handleEvent(const SDL_Event& event) {
    engine::EventDispatcher* input = engine::Director::getInstance()->getEventDispatcher();
    switch (event.type) {
        case SDL_QUIT:
            _quit = true;
            break;
        case SDL_MOUSEBUTTONDOWN:
            if (event.button.button == SDL_BUTTON_LEFT && !_inBackground) {
                _mouseDown = true;
                input->touchBegan(LEFT_MOUSE_TOUCH_ID, toDesign(event.button.x, event.button.y));
            }
            break;
        case SDL_MOUSEMOTION:
            if (_mouseDown) {
                input->touchMoved(LEFT_MOUSE_TOUCH_ID, toDesign(event.motion.x, event.motion.y));
            }
            break;
        case SDL_MOUSEBUTTONUP:
            if (event.button.button == SDL_BUTTON_LEFT && _mouseDown) {
                _mouseDown = false;
                input->touchEnded(LEFT_MOUSE_TOUCH_ID, toDesign(event.button.x, event.button.y));
            }
            break;
        case SDL_TEXTINPUT:
            engine::TextInput::getInstance().insertText(event.text.text);
            break;
        case SDL_KEYDOWN:
            handleKey(event.key.keysym.sym);
            break;
        default:
            break;
    }
}

void DesktopLoop::handleKey(SDL_Keycode key) {
    engine::TextInput& text = engine::TextInput::getInstance();
    if (text.hasFocus()) {
        // While a text field has focus, letters are text and not shortcuts.
        if (key == SDLK_BACKSPACE)
            text.deleteBackward();
        if (key == SDLK_RETURN || key == SDLK_KP_ENTER || key == SDLK_ESCAPE) {
            text.detachAll();
        }
        return;
    }
    switch (key) {
        case SDLK_ESCAPE:
            _quit = true;
            break;
        case SDLK_b:
            if (!_inBackground) {
                releaseMouse();
                _inBackground = true;
                engine::lifecycle::enterBackground(_app);
                std::cout << "in the background (F returns)" << std::endl;
            }
            break;
        case SDLK_f:
            if (_inBackground) {
                _inBackground = false;
                engine::lifecycle::enterForeground(_app);
                std::cout << "back in the foreground" << std::endl;
            }
            break;
        case SDLK_s:
            saveScreenshot();
            break;
        default:
            break;
    }
}

void DesktopLoop::releaseMouse() {
    if (!_mouseDown)
        return;
    _mouseDown = false;
    engine::Director::getInstance()->getEventDispatcher()->touchCancelled(LEFT_MOUSE_TOUCH_ID,
                                                                          engine::Vec2());
}

void DesktopLoop::saveScreenshot() {
    std::string path = nextScreenshotPath();
    cairo_surface_flush(_framebuffer);
    if (cairo_surface_write_to_png(_framebuffer, path.c_str()) == CAIRO_STATUS_SUCCESS) {
        std::cout << "screenshot: " << path << std::endl;
    } else {
        std::cerr << "sprigloam: cannot write " << path << std::endl;
    }
}
