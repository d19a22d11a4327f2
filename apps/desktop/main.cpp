// sprigloam: the game in a desktop window.
#include <SDL.h>
#include <cairo.h>

#include <cstdlib>
#include <iostream>
#include <memory>
#include <string>

#include "engine/Application.h"
#include "engine/Audio.h"
#include "engine/Clock.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/FileUtils.h"
#include "engine/Renderer.h"
#include "engine/TextInput.h"

#include "host/DesktopHost.h"
#include "host/Host.h"

#include "AppDelegate.h"
#include "Config/RuntimeSettings.h"
#include "DesktopWindow.h"
#include "SdlAudioBackend.h"

namespace {

constexpr int FRAME_WIDTH = 640;
constexpr int FRAME_HEIGHT = 1136;
constexpr double WINDOW_SHARE_OF_DESKTOP = 0.9;
constexpr int LEFT_MOUSE_TOUCH_ID = 0;

struct DesktopOptions {
    std::string writable;
    std::string resources;
    std::string contentUrl;
    std::string transferUrl;
};

const char* usage() {
    return "usage: sprigloam [--writable DIR] [--resources DIR] [--content-url URL] "
           "[--transfer-url URL]\n";
}

bool parseOptions(int argc, char** argv, DesktopOptions* options, std::string* error) {
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        std::string* target = nullptr;
        if (arg == "--writable")
            target = &options->writable;
        if (arg == "--resources")
            target = &options->resources;
        if (arg == "--content-url")
            target = &options->contentUrl;
        if (arg == "--transfer-url")
            target = &options->transferUrl;
        if (!target) {
            *error = "unknown option " + arg;
            return false;
        }
        if (i + 1 >= argc) {
            *error = "option " + arg + " needs a value";
            return false;
        }
        *target = argv[++i];
    }
    return true;
}

std::string defaultWritableFolder() {
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    if (dataHome && dataHome[0] == '/')
        return std::string(dataHome) + "/sprigloam/";
    const char* home = std::getenv("HOME");
    if (home && home[0] == '/')
        return std::string(home) + "/.local/share/sprigloam/";
    return "/tmp/sprigloam/";
}

std::string defaultResources() {
#ifdef SPRIG_DEFAULT_RESOURCES_DIR
    if (engine::FileUtils::getInstance()->isDirectoryExist(SPRIG_DEFAULT_RESOURCES_DIR)) {
        return SPRIG_DEFAULT_RESOURCES_DIR;
    }
#endif
    char* base = SDL_GetBasePath();
    std::string folder = base ? base : "./";
    SDL_free(base);
    for (const char* relative : {"Resources", "../Resources", "../../Resources"}) {
        if (engine::FileUtils::getInstance()->isDirectoryExist(folder + relative)) {
            return folder + relative;
        }
    }
    return folder + "Resources";
}

bool setUpEngine(const DesktopOptions& options, std::string* error) {
    engine::Clock::getInstance().setMode(engine::Clock::Mode::SYSTEM);
    engine::FileUtils* files = engine::FileUtils::getInstance();
    std::string writable = options.writable.empty() ? defaultWritableFolder() : options.writable;
    if (!files->createDirectory(writable)) {
        *error = "cannot create the writable folder \"" + writable + "\"";
        return false;
    }
    files->setWritablePath(writable);
    files->setResourceRoot(options.resources.empty() ? defaultResources() : options.resources);
    if (!options.contentUrl.empty())
        RuntimeSettings::setContentBaseUrl(options.contentUrl);
    if (!options.transferUrl.empty())
        RuntimeSettings::setTransferBaseUrl(options.transferUrl);
    return true;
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

class DesktopLoop {
public:
    DesktopLoop(engine::Application& app, DesktopWindow& window, cairo_surface_t* framebuffer)
        : _app(app), _window(window), _framebuffer(framebuffer) {}

    void run() {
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

private:
    static double monotonicSeconds() {
        return static_cast<double>(SDL_GetPerformanceCounter()) /
               static_cast<double>(SDL_GetPerformanceFrequency());
    }

    static void pace(double frameStart, double interval) {
        double left = frameStart + interval - monotonicSeconds();
        if (left > 0.001)
            SDL_Delay(static_cast<Uint32>(left * 1000));
    }

    static engine::Vec2 toDesign(int framePixelX, int framePixelY) {
        return engine::Director::getInstance()->convertFrameToDesign(
            engine::Vec2(static_cast<float>(framePixelX), static_cast<float>(framePixelY)));
    }

    void handleEvents() {
        SDL_Event event;
        while (SDL_PollEvent(&event))
            handleEvent(event);
    }

    void handleEvent(const SDL_Event& event) {
        engine::EventDispatcher* input = engine::Director::getInstance()->getEventDispatcher();
        switch (event.type) {
            case SDL_QUIT:
                _quit = true;
                break;
            case SDL_MOUSEBUTTONDOWN:
                if (event.button.button == SDL_BUTTON_LEFT && !_inBackground) {
                    _mouseDown = true;
                    input->touchBegan(LEFT_MOUSE_TOUCH_ID,
                                      toDesign(event.button.x, event.button.y));
                }
                break;
            case SDL_MOUSEMOTION:
                if (_mouseDown) {
                    input->touchMoved(LEFT_MOUSE_TOUCH_ID,
                                      toDesign(event.motion.x, event.motion.y));
                }
                break;
            case SDL_MOUSEBUTTONUP:
                if (event.button.button == SDL_BUTTON_LEFT && _mouseDown) {
                    _mouseDown = false;
                    input->touchEnded(LEFT_MOUSE_TOUCH_ID,
                                      toDesign(event.button.x, event.button.y));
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

    void handleKey(SDL_Keycode key) {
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

    void releaseMouse() {
        if (!_mouseDown)
            return;
        _mouseDown = false;
        engine::Director::getInstance()->getEventDispatcher()->touchCancelled(LEFT_MOUSE_TOUCH_ID,
                                                                              engine::Vec2());
    }

    void saveScreenshot() {
        std::string path = nextScreenshotPath();
        cairo_surface_flush(_framebuffer);
        if (cairo_surface_write_to_png(_framebuffer, path.c_str()) == CAIRO_STATUS_SUCCESS) {
            std::cout << "screenshot: " << path << std::endl;
        } else {
            std::cerr << "sprigloam: cannot write " << path << std::endl;
        }
    }

    engine::Application& _app;
    DesktopWindow& _window;
    cairo_surface_t* _framebuffer;
    bool _quit = false;
    bool _inBackground = false;
    bool _mouseDown = false;
};

}  // namespace

int main(int argc, char** argv) {
    DesktopOptions options;
    std::string error;
    if (!parseOptions(argc, argv, &options, &error)) {
        std::cerr << "sprigloam: " << error << "\n" << usage();
        return 2;
    }
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        std::cerr << "sprigloam: cannot start SDL: " << SDL_GetError() << "\n";
        return 1;
    }
    int status = 0;
    {
        DesktopWindow window;
        if (!setUpEngine(options, &error) ||
            !window.open("Sprigloam", FRAME_WIDTH, FRAME_HEIGHT, WINDOW_SHARE_OF_DESKTOP, &error)) {
            std::cerr << "sprigloam: " << error << "\n";
            SDL_Quit();
            return 1;
        }
        // Text input only while a text field has focus, so letters stay shortcuts otherwise.
        SDL_StopTextInput();
        engine::TextInput::getInstance().setFocusListener([](bool focused) {
            if (focused) {
                SDL_StartTextInput();
            } else {
                SDL_StopTextInput();
            }
        });

        cairo_surface_t* framebuffer =
            cairo_image_surface_create(CAIRO_FORMAT_ARGB32, FRAME_WIDTH, FRAME_HEIGHT);
        engine::Director* director = engine::Director::getInstance();
        director->setFrameSize(engine::Size(FRAME_WIDTH, FRAME_HEIGHT));
        engine::Renderer renderer(framebuffer);
        director->setRenderer(&renderer);

        host::setHost(std::make_unique<host::DesktopHost>());
        if (!installSdlAudioBackend())
            std::cerr << "sprigloam: no audio device, playing silent\n";

        AppDelegate app;
        if (engine::lifecycle::launch(app)) {
            DesktopLoop(app, window, framebuffer).run();
        } else {
            std::cerr << "sprigloam: the game did not start\n";
            status = 1;
        }
        director->setRenderer(nullptr);
        engine::TextInput::getInstance().setFocusListener(nullptr);
        // The mixer closes with SDL, so its backend goes first.
        engine::AudioEngine::getInstance()->setBackend(nullptr);
        host::setHost(nullptr);
        cairo_surface_destroy(framebuffer);
    }
    SDL_Quit();
    return status;
}
