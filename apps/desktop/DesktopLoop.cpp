/*
 * Runs the game in an SDL window: a step handles the waiting input, advances the director by one
 * frame, shows the cairo surface and sleeps for the rest of the interval. With a recorder,
 * touches, edits, frames and moves to and from the background are also reported, and time passes
 * in fixed steps so that a replay can repeat the run; without one, a frame takes the real time
 * passed. launch comes before run or step, as it starts the game and sets the time that later
 * frames count from. B puts the loop in the background, where no new picture is shown until F.
 */
#include "DesktopLoop.h"

#include <cairo.h>

#include <iostream>
#include <string>

#include "engine/core/Application.h"
#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"
#include "engine/files/FileUtils.h"
#include "engine/input/TextInput.h"
#include "engine/render/Renderer.h"
#include "engine/ui/TextField.h"

#include "Commands.h"
#include "Screenshot.h"
#include "SessionRecorder.h"

namespace {

constexpr int LEFT_MOUSE_TOUCH_ID = 0;
// A recording steps the runner's own frame, so that its replay steps the same.
constexpr float FIXED_FRAME_SECONDS = runner::CommandRunner::FRAME_SECONDS;
// How long the stopped loop waits for input before it looks at the clock again.
constexpr double BACKGROUND_WAIT_SECONDS = 0.1;

class SdlRealTime : public RealTime {
public:
    double now() override {
        return static_cast<double>(SDL_GetPerformanceCounter()) /
               static_cast<double>(SDL_GetPerformanceFrequency());
    }
    void sleep(double seconds) override {
        // The time left is negative after a slow frame; the test keeps it from becoming a huge
        // unsigned delay. Parts of a millisecond are cut off: 0.0167 waits 16 ms.
        if (seconds > 0.001)
            SDL_Delay(static_cast<Uint32>(seconds * 1000));
    }
    void waitForEvent(double seconds) override {
        // With no event pointer SDL leaves the event in the queue, and the next handleEvents picks
        // it up.
        SDL_WaitEventTimeout(nullptr, static_cast<int>(seconds * 1000));
    }
};

engine::Vec2 toDesign(int framePixelX, int framePixelY) {
    return engine::Director::getInstance()->convertFrameToDesign(
        engine::Vec2(static_cast<float>(framePixelX), static_cast<float>(framePixelY)));
}

// The next free "screenshot-N.png" in the writable folder.
std::string nextScreenshotName() {
    engine::FileUtils* files = engine::FileUtils::getInstance();
    // Looks at the disk each time, so pictures already in a kept folder are not overwritten.
    for (int n = 1;; ++n) {
        std::string name = "screenshot-" + std::to_string(n) + ".png";
        if (!files->isFileExist(files->getWritablePath() + name))
            return name;
    }
}

}  // namespace

RealTime& RealTime::sdl() {
    static SdlRealTime realTime;
    return realTime;
}

DesktopLoop::DesktopLoop(engine::Application& app, DesktopWindow& window, SessionRecorder* recorder,
                         RealTime& realTime)
    : _app(app),
      _window(window),
      _recorder(recorder),
      _realTime(realTime),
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
    // The director holds a bare pointer, so it lets go of the renderer before that is destroyed;
    // the surface goes last because the renderer was made on it.
    engine::Director::getInstance()->setRenderer(nullptr);
    _renderer.reset();
    cairo_surface_destroy(_framebuffer);
}

bool DesktopLoop::launch() {
    if (!engine::lifecycle::launch(_app))
        return false;
    if (_recorder)
        _recorder->launched();
    // The first frame follows the launch at once, before any input, as the runner's launch
    // runs it.
    _lastFrame = _realTime.now();
    // This frame is not reported to framesRan: the runner's launch runs one by itself, so counting
    // it would make a replay one frame longer.
    frame();
    return true;
}

void DesktopLoop::run() {
    while (step()) {
    }
}

bool DesktopLoop::step() {
    // Taken before the events, so the time for input and frame comes off the sleep: with an
    // interval of 0.0167 s and 0.005 s of work, 0.0117 s remain.
    const double turnStart = _realTime.now();
    handleEvents();
    if (_quit)
        return false;
    if (_inBackground) {
        // The loop stops: nothing runs and nothing is drawn until F.
        _realTime.waitForEvent(BACKGROUND_WAIT_SECONDS);
        passTimeAway();
        return true;
    }
    frame();
    if (_recorder)
        _recorder->framesRan(1);
    // Looked at after the frame, so an end requested while it ran stops the loop in this same
    // step; answer 50 in Zebmanager makes such a request.
    if (engine::lifecycle::isEndRequested())
        _quit = true;
    const double interval =
        _recorder ? FIXED_FRAME_SECONDS : engine::Director::getInstance()->getAnimationInterval();
    _realTime.sleep(turnStart + interval - _realTime.now());
    return !_quit;
}

void DesktopLoop::frame() {
    engine::Director* director = engine::Director::getInstance();
    const double now = _realTime.now();
    if (_recorder) {
        director->mainLoop(FIXED_FRAME_SECONDS);
    } else {
        director->mainLoop(static_cast<float>(now - _lastFrame));
    }
    _lastFrame = now;
    _window.present(_framebuffer);
}

void DesktopLoop::passTimeAway() {
    if (!_recorder)
        return;  // the system clock moves by itself
    // The stopped loop's frames only move the virtual clock, as the runner's do.
    const auto due =
        static_cast<long long>((_realTime.now() - _backgroundSince) / FIXED_FRAME_SECONDS);
    // `due` counts from the start of the pause and not from the last call, so fractions of a frame
    // are not lost between calls. If a frame were 1/60 s, 0.26 s away would make 15 due; with 9
    // already run, 6 more would run now.
    if (due <= _backgroundFrames)
        return;
    engine::Director* director = engine::Director::getInstance();
    for (long long frame = _backgroundFrames; frame < due; ++frame)
        director->mainLoop(FIXED_FRAME_SECONDS);
    _recorder->framesRan(due - _backgroundFrames);
    _backgroundFrames = due;
}

void DesktopLoop::handleEvents() {
    SDL_Event event;
    while (SDL_PollEvent(&event))
        handleEvent(event);
}

void DesktopLoop::handleEvent(const SDL_Event& event) {
    switch (event.type) {
        case SDL_QUIT:
            _quit = true;
            break;
        case SDL_MOUSEBUTTONDOWN:
            if (event.button.button == SDL_BUTTON_LEFT && !_inBackground) {
                _mouseDown = true;
                touch(Touch::DOWN, toDesign(event.button.x, event.button.y));
            }
            break;
        case SDL_MOUSEMOTION:
            if (_mouseDown)
                touch(Touch::MOVE, toDesign(event.motion.x, event.motion.y));
            break;
        case SDL_MOUSEBUTTONUP:
            // Only a press that was passed on gets its release: after cancelTouch, or a press made
            // in the background, the button coming up does nothing.
            if (event.button.button == SDL_BUTTON_LEFT && _mouseDown) {
                _mouseDown = false;
                touch(Touch::UP, toDesign(event.button.x, event.button.y));
            }
            break;
        case SDL_TEXTINPUT:
            editText([&event](engine::TextInput& input) { input.insertText(event.text.text); });
            break;
        case SDL_KEYDOWN:
            handleKey(event.key.keysym.sym);
            break;
        default:
            break;
    }
}

void DesktopLoop::touch(Touch phase, const engine::Vec2& point) {
    // Reported before the dispatch, so the touch stands in the recording ahead of anything its
    // handling leads to.
    if (_recorder)
        _recorder->touch(phase, point, LEFT_MOUSE_TOUCH_ID);
    engine::EventDispatcher* input = engine::Director::getInstance()->getEventDispatcher();
    if (phase == Touch::DOWN) {
        input->touchBegan(LEFT_MOUSE_TOUCH_ID, point);
    } else if (phase == Touch::MOVE) {
        input->touchMoved(LEFT_MOUSE_TOUCH_ID, point);
    } else {
        input->touchEnded(LEFT_MOUSE_TOUCH_ID, point);
    }
}

void DesktopLoop::cancelTouch() {
    if (!_mouseDown)
        return;
    _mouseDown = false;
    engine::Director::getInstance()->getEventDispatcher()->touchCancelled(LEFT_MOUSE_TOUCH_ID,
                                                                          engine::Vec2());
}

void DesktopLoop::editText(const std::function<void(engine::TextInput&)>& edit) {
    engine::TextInput& input = engine::TextInput::getInstance();
    // The field's whole text is compared and recorded, not the key: a backspace in an empty field
    // changes nothing and leaves no entry. A focused delegate that is no TextField is edited but
    // not recorded.
    auto* field = dynamic_cast<engine::ui::TextField*>(input.getFocusedDelegate());
    const std::string before = field ? field->getString() : "";
    edit(input);
    // The field may have lost focus (a line break), but it keeps what was typed.
    if (_recorder && field && field->getString() != before)
        _recorder->typed(field, field->getString());
}

void DesktopLoop::handleKey(SDL_Keycode key) {
    engine::TextInput& text = engine::TextInput::getInstance();
    if (text.hasFocus()) {
        // While a text field has focus, letters are text and not shortcuts.
        if (key == SDLK_BACKSPACE)
            editText([](engine::TextInput& input) { input.deleteBackward(); });
        if (key == SDLK_RETURN || key == SDLK_KP_ENTER || key == SDLK_ESCAPE) {
            text.detachAll();
        }
        // Returns for every key, so Escape only leaves the field here and quits the loop when
        // nothing has focus.
        return;
    }
    switch (key) {
        case SDLK_ESCAPE:
            _quit = true;
            break;
        case SDLK_b:
            if (_inBackground)
                break;
            if (_mouseDown && _recorder) {
                // A script has no cancelled touch: the finger comes up first.
                std::cout << "release the mouse button before B" << std::endl;
                break;
            }
            // With a recorder no touch is open at this point, so a cancelled touch is never
            // missing from the recording.
            cancelTouch();
            if (_recorder)
                _recorder->background();
            _inBackground = true;
            _backgroundSince = _realTime.now();
            _backgroundFrames = 0;
            engine::lifecycle::enterBackground(_app);
            std::cout << "in the background (F returns)" << std::endl;
            break;
        case SDLK_f:
            if (!_inBackground)
                break;
            // Runs the frames still due while the game is in the background, so the recorder
            // counts them ahead of foreground().
            passTimeAway();
            if (_recorder)
                _recorder->foreground();
            _inBackground = false;
            engine::lifecycle::enterForeground(_app);
            // Without a recorder the first frame back would otherwise be handed the whole pause as
            // one step, say 60 seconds.
            _lastFrame = _realTime.now();
            std::cout << "back in the foreground" << std::endl;
            break;
        case SDLK_s:
            saveScreenshot();
            break;
        default:
            break;
    }
}

void DesktopLoop::saveScreenshot() {
    const std::string name = nextScreenshotName();
    const std::string path = engine::FileUtils::getInstance()->getWritablePath() + name;
    // The recorder gets the bare name and not the path, so the entry is not tied to this run's
    // folder.
    if (_recorder)
        _recorder->screenshot(name);
    // The scene as it stands now, drawn as the runner draws it, so a replay's picture matches.
    std::string error;
    if (runner::writeScreenshot(path, &error)) {
        std::cout << "screenshot: " << path << std::endl;
    } else {
        std::cerr << "sprigloam: " << error << std::endl;
    }
}
