// What the window plays, heard through SDL's disk audio driver: the device's output goes to a
// file, which the test reads back. The game's own frames are stepped by the test; only the
// audio runs on its own clock.
#include <SDL.h>
#include <SDL_mixer.h>
#include <stdlib.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/AudioEngine.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"

#include "host/DesktopHost.h"

#include "AppDelegate.h"
#include "Config/RuntimeSettings.h"
#include "DesktopLoop.h"
#include "DesktopWindow.h"
#include "GameTestFixture.h"
#include "LoopbackPort.h"
#include "NodePath.h"
#include "SdlAudioBackend.h"
#include "SteppedTime.h"
#include "TempFolder.h"
#include "kz/Audio.h"

namespace {

// The level of a stretch of the device's output.
struct Heard {
    double rms = 0;
    int peak = 0;  // of 32767
};

class WindowAudioTest : public GameTestFixture {
protected:
    // Longer than the device's buffers and the file's own buffering together.
    static constexpr double SETTLE_SECONDS = 0.3;
    static constexpr double LISTEN_SECONDS = 1.0;
    static constexpr double AUDIBLE_RMS = 0.01;  // -40 dBFS

    void SetUp() override {
        GameTestFixture::SetUp();
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_RENDER_DRIVER", "software", 1);
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", output().c_str(), 1);
        // A buffer of 1024 frames (23 ms of sound) every 5 ms: the output runs ahead of real
        // time, and the test waits less for it.
        setenv("SDL_DISKAUDIODELAY", "5", 1);
        ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS), 0) << SDL_GetError();
        const std::string nobody = "https://127.0.0.1:" + std::to_string(sprigtest::freePort());
        RuntimeSettings::setContentBaseUrl(nobody);
        RuntimeSettings::setTransferBaseUrl(nobody + "/app-dm");
    }

    void TearDown() override {
        _loop.reset();
        _app.reset();
        // The mixer closes with SDL, so its backend goes first.
        engine::AudioEngine::getInstance()->setBackend(nullptr);
        _window.reset();
        SDL_Quit();
        unsetenv("SDL_AUDIODRIVER");
        unsetenv("SDL_DISKAUDIOFILE");
        unsetenv("SDL_DISKAUDIODELAY");
        GameTestFixture::TearDown();
    }

    std::string output() const { return _folder / "device.raw"; }

    // The window opens with its audio, the game launches and reaches the garden.
    void openGarden() {
        _window = std::make_unique<DesktopWindow>();
        std::string error;
        ASSERT_TRUE(_window->open("Sprigloam", DesktopLoop::FRAME_WIDTH, DesktopLoop::FRAME_HEIGHT,
                                  0.9, &error))
            << error;
        host::setHost(std::make_unique<host::DesktopHost>(_hostLines));
        ASSERT_TRUE(installSdlAudioBackend());
        int rate = 0, channels = 0;
        Uint16 format = 0;
        ASSERT_EQ(Mix_QuerySpec(&rate, &format, &channels), 1);
        ASSERT_EQ(format, AUDIO_S16SYS);
        _frameBytes = 2 * channels;
        _bytesPerSecond = static_cast<double>(rate) * _frameBytes;
        _app = std::make_unique<AppDelegate>();
        _loop = std::make_unique<DesktopLoop>(*_app, *_window, nullptr, _time);
        ASSERT_TRUE(_loop->launch());
        play(3);
        ASSERT_NE(findNode("@MainScene"), nullptr) << "the garden did not open";
    }

    void play(double seconds) {
        for (long long frame = std::llround(seconds * 60); frame > 0; --frame)
            ASSERT_TRUE(_loop->step());
    }

    engine::Node* findNode(const std::string& path) {
        return find(director()->getRunningScene(), path);
    }

    void sendToWindow(const SDL_Event& event) {
        SDL_Event copy = event;
        SDL_PushEvent(&copy);
        play(1.0 / 60);
    }

    void key(SDL_Keycode code) {
        SDL_Event event{};
        event.type = SDL_KEYDOWN;
        event.key.windowID = SDL_GetWindowID(_window->sdlWindow());
        event.key.state = SDL_PRESSED;
        event.key.keysym.sym = code;
        sendToWindow(event);
    }

    // A click with the mouse on a node's centre, in the window's own pixels.
    void click(const std::string& path) {
        engine::Node* node = findNode(path);
        ASSERT_NE(node, nullptr) << "no node " << path;
        const runner::WorldCentre centre = runner::worldCentreOf(node);
        int x = 0, y = 0;
        SDL_RenderLogicalToWindow(SDL_GetRenderer(_window->sdlWindow()), centre.x,
                                  DesktopLoop::FRAME_HEIGHT - centre.y, &x, &y);
        for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
            SDL_Event event{};
            event.type = type;
            event.button.windowID = SDL_GetWindowID(_window->sdlWindow());
            event.button.button = SDL_BUTTON_LEFT;
            event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
            event.button.clicks = 1;
            event.button.x = x;
            event.button.y = y;
            sendToWindow(event);
        }
    }

    size_t written() const {
        std::error_code ignored;
        const auto size = std::filesystem::file_size(output(), ignored);
        return ignored ? 0 : static_cast<size_t>(size);
    }

    // What the device plays from now on, for that long, once the output of what came before
    // has settled.
    Heard listen(double seconds, double settle = SETTLE_SECONDS) {
        return heardFrom(written() + bytesFor(settle), seconds);
    }

    // What the device wrote from that many bytes on, for that long; waits until it is written.
    Heard heardFrom(size_t offset, double seconds) {
        const size_t from = alignedToFrame(offset);
        const size_t to = from + alignedToFrame(bytesFor(seconds));
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (written() < to && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        EXPECT_GE(written(), to) << "the device stopped writing";
        std::ifstream in(output(), std::ios::binary);
        in.seekg(static_cast<std::streamoff>(from));
        std::vector<int16_t> samples((to - from) / 2);
        in.read(reinterpret_cast<char*>(samples.data()),
                static_cast<std::streamsize>(samples.size() * 2));
        Heard heard;
        double sum = 0;
        for (int16_t v : samples) {
            sum += double(v) * v;
            heard.peak = std::max(heard.peak, std::abs(int(v)));
        }
        heard.rms = samples.empty() ? 0 : std::sqrt(sum / samples.size()) / 32768;
        return heard;
    }

    size_t bytesFor(double seconds) const { return static_cast<size_t>(seconds * _bytesPerSecond); }
    size_t alignedToFrame(size_t bytes) const { return bytes - bytes % _frameBytes; }

    TempFolder _folder;
    std::ostringstream _hostLines;
    SteppedTime _time;
    std::unique_ptr<DesktopWindow> _window;
    std::unique_ptr<AppDelegate> _app;
    std::unique_ptr<DesktopLoop> _loop;
    size_t _frameBytes = 4;
    double _bytesPerSecond = 44100 * 4;
};

TEST_F(WindowAudioTest, FreshDevicePlaysTheMusicAndPausesItInTheBackground) {
    openGarden();
    EXPECT_GT(listen(LISTEN_SECONDS).rms, AUDIBLE_RMS);

    key(SDLK_b);
    ASSERT_TRUE(_loop->isInBackground());
    EXPECT_EQ(listen(LISTEN_SECONDS).peak, 0);

    key(SDLK_f);
    ASSERT_FALSE(_loop->isInBackground());
    EXPECT_GT(listen(LISTEN_SECONDS).rms, AUDIBLE_RMS);
}

TEST_F(WindowAudioTest, MutedDeviceStaysSilentUntilTheSoundIsSwitchedOn) {
    // "sound" true is the muted setting.
    settings()->setBoolForKey("sound", true);
    settings()->setBoolForKey("tutorial", true);
    openGarden();
    EXPECT_EQ(listen(LISTEN_SECONDS).peak, 0);
    // Taps and the lifecycle make no sound either.
    click("MenuButton");
    play(0.5);
    key(SDLK_b);
    key(SDLK_f);
    EXPECT_EQ(listen(LISTEN_SECONDS, 0).peak, 0);

    click("showSettings");
    play(0.5);
    click("SoundSwitchButton");
    EXPECT_GT(listen(LISTEN_SECONDS).rms, AUDIBLE_RMS);
}

TEST_F(WindowAudioTest, ATapIsHeardAtOnce) {
    settings()->setBoolForKey("tutorial", true);
    openGarden();
    // Without the music, so that the tap alone is heard.
    kz::Audio::getInstance()->stopBgm();
    EXPECT_EQ(listen(0.5).peak, 0);

    const size_t beforeTap = written();
    click("MenuButton");
    const Heard tap = heardFrom(beforeTap, 0.5);
    EXPECT_GT(tap.peak, 32768 / 8) << "rms " << tap.rms;
}

}  // namespace
