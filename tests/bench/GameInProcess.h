#pragma once

// The real game in this process, driven by runner commands on the virtual clock, for the
// benchmarks that measure it from inside (each in a child process of its own, so that every
// measurement starts on a fresh device with cold caches). With a renderer attached, every
// frame is drawn at 640 x 1136 into a picture, as the window draws it.

#include <cairo.h>
#include <unistd.h>

#include <memory>
#include <string>
#include <vector>

#include <sys/wait.h>

#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/core/Clock.h"
#include "engine/core/Director.h"
#include "engine/render/Renderer.h"

#include "host/Host.h"
#include "host/RecordingHost.h"

#include "AppDelegate.h"
#include "Commands.h"
#include "RunnerOptions.h"
#include "ScriptParser.h"
#include "StartUp.h"

namespace bench {

constexpr int FRAME_WIDTH = 640;
constexpr int FRAME_HEIGHT = 1136;

inline std::vector<runner::Command> parsed(const std::string& text) {
    std::vector<runner::Command> commands;
    runner::ScriptError error;
    if (!runner::parseScript(text, &commands, &error))
        engine::log("bench: %s", error.describe().c_str());
    return commands;
}

class GameInProcess {
public:
    explicit GameInProcess(bool drawn) {
        engine::setLogSink([](const std::string&) {});
        engine::Clock::getInstance().setMode(engine::Clock::Mode::VIRTUAL);
        runner::RunnerOptions options;
        std::string error;
        _started = _startUp.begin(options, startup::WritableDefault::FRESH_TEMPORARY, &error);
        engine::Random::seed(7);
        engine::AudioEngine::getInstance()->setBackend(nullptr);
        host::setHost(std::make_unique<host::RecordingHost>());
        if (drawn) {
            _framebuffer =
                cairo_image_surface_create(CAIRO_FORMAT_ARGB32, FRAME_WIDTH, FRAME_HEIGHT);
            _renderer = std::make_unique<engine::Renderer>(_framebuffer);
            engine::Director* director = engine::Director::getInstance();
            director->setFrameSize(engine::Size(FRAME_WIDTH, FRAME_HEIGHT));
            director->setRenderer(_renderer.get());
        }
        _app = std::make_unique<AppDelegate>();
        _commands = std::make_unique<runner::CommandRunner>(*_app);
    }
    ~GameInProcess() {
        _commands.reset();
        engine::Director::getInstance()->setRenderer(nullptr);
        _renderer.reset();
        if (_framebuffer)
            cairo_surface_destroy(_framebuffer);
    }

    // False when the start failed or a command did.
    bool run(const std::string& script) {
        std::string error;
        return _started && _commands->run(parsed(script), &error) == runner::ExitCode::SUCCESS;
    }
    runner::CommandRunner& commands() { return *_commands; }

private:
    startup::StartUp _startUp;
    bool _started = false;
    std::unique_ptr<AppDelegate> _app;
    cairo_surface_t* _framebuffer = nullptr;
    std::unique_ptr<engine::Renderer> _renderer;
    std::unique_ptr<runner::CommandRunner> _commands;
};

// Runs the measurement in a fresh child process; its numbers come back through a pipe
// (empty when the child failed or answered nothing).
template <typename Measure>
std::vector<double> inChild(Measure measure) {
    int ends[2];
    if (pipe(ends) != 0)
        return {};
    const pid_t child = fork();
    if (child == 0) {
        close(ends[0]);
        const std::vector<double> result = measure();
        (void)!write(ends[1], result.data(), result.size() * sizeof(double));
        _exit(0);
    }
    close(ends[1]);
    std::vector<double> result;
    double value = 0;
    while (child > 0 && read(ends[0], &value, sizeof value) == sizeof value)
        result.push_back(value);
    close(ends[0]);
    if (child > 0)
        waitpid(child, nullptr, 0);
    return result;
}

}  // namespace bench
