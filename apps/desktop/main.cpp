// sprigloam: the game in a desktop window.
#include <SDL.h>

#include <iostream>
#include <memory>
#include <random>
#include <string>

#include "engine/audio/AudioEngine.h"
#include "engine/base/Random.h"
#include "engine/core/Clock.h"

#include "host/DesktopHost.h"
#include "host/Host.h"

#include "AppDelegate.h"
#include "DesktopLoop.h"
#include "DesktopWindow.h"
#include "SdlAudioBackend.h"
#include "SessionRecorder.h"
#include "StartUp.h"

namespace {

constexpr double WINDOW_SHARE_OF_DESKTOP = 0.9;

struct DesktopOptions : startup::CommonOptions {
    std::string record;  // the runner script to write, empty for none
};

const char* usage() {
    return "usage: sprigloam [--writable DIR] [--resources DIR] [--content-url URL] "
           "[--transfer-url URL] [--record FILE.run]\n";
}

// The window, the host, the audio and the recorder around one launch of the game; the exit
// status.
int play(const DesktopOptions& options) {
    std::string error;
    DesktopWindow window;
    if (!window.open("Sprigloam", DesktopLoop::FRAME_WIDTH, DesktopLoop::FRAME_HEIGHT,
                     WINDOW_SHARE_OF_DESKTOP, &error)) {
        std::cerr << "sprigloam: " << error << "\n";
        return 1;
    }
    // Every play its own chance; a recording writes its seed down.
    const uint32_t seed = std::random_device()();
    engine::Random::seed(seed);
    SessionRecorder recorder;
    // Before the host and the audio, so that a failed start leaves nothing to take down.
    if (!options.record.empty()) {
        if (!recorder.start(options.record, seed, &error)) {
            std::cerr << "sprigloam: " << error << "\n";
            return 1;
        }
        std::cout << "recording into " << options.record << std::endl;
    }
    host::setHost(std::make_unique<host::DesktopHost>());
    if (!installSdlAudioBackend())
        std::cerr << "sprigloam: no audio device, playing silent\n";
    int status = 0;
    {
        AppDelegate app;
        DesktopLoop loop(app, window, recorder.isRecording() ? &recorder : nullptr);
        if (loop.launch()) {
            loop.run();
            recorder.finish();
        } else {
            std::cerr << "sprigloam: the game did not start\n";
            status = 1;
        }
    }
    // The mixer closes with SDL, so its backend goes first.
    engine::AudioEngine::getInstance()->setBackend(nullptr);
    host::setHost(nullptr);
    return status;
}

}  // namespace

int main(int argc, char** argv) {
    DesktopOptions options;
    std::string error;
    startup::OptionParser parser(&options);
    parser.addOption("--record", &options.record);
    if (!parser.parse(argc, argv, &error)) {
        std::cerr << "sprigloam: " << error << "\n" << usage();
        return 2;
    }
    engine::Clock::getInstance().setMode(engine::Clock::Mode::SYSTEM);
    startup::StartUp startUp;
    if (!startUp.begin(options, startup::WritableDefault::USER_DATA, &error)) {
        std::cerr << "sprigloam: " << error << "\n";
        return 1;
    }
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        std::cerr << "sprigloam: cannot start SDL: " << SDL_GetError() << "\n";
        return 1;
    }
    int status = play(options);
    SDL_Quit();
    return status;
}
