#pragma once

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/settings/SettingsStore.h"

#include "host/Host.h"

namespace engine {
class Node;
}

// Writes what is played in the window as a runner script, line by line and flushed as it
// goes, so that even a crash leaves a script that replays up to it. The script starts the
// device where the player had it (clock, seed, every stored setting, the album's photos
// copied beside it), then carries every input between counts of the frames that ran, each
// frame 1/60 s on the virtual clock.
class SessionRecorder {
public:
    // An idle stretch is written at least this often, so a crash loses less than a second.
    static constexpr long long FRAMES_PER_LINE = 60;

    enum class Touch { DOWN, MOVE, UP };

    SessionRecorder() = default;
    ~SessionRecorder();
    SessionRecorder(const SessionRecorder&) = delete;
    SessionRecorder& operator=(const SessionRecorder&) = delete;

    // Puts the engine on the recording's footing (the virtual clock from the current whole
    // second, the shared random source on `seed`) and writes the script's head from the
    // device as it is now. Call before the launch. False with a message when the script or
    // a photo beside it cannot be written.
    bool start(const std::string& scriptPath, uint32_t seed, std::string* error);
    bool isRecording() const { return _out.is_open(); }

    // The launch hook and its first frame ran.
    void launched();
    void framesRan(long long count);
    // Written before the game sees the input, so the input that crashes it is in the script.
    void touch(Touch phase, const engine::Vec2& point, int id);
    void background();
    void foreground();
    // A screenshot the window saved under this file name.
    void screenshot(const std::string& fileName);
    // A text field's whole text after a key changed it.
    void typed(engine::Node* field, const std::string& text);

    // The frames still uncounted, then the window's final picture and stored settings beside
    // the script and the commands that make the replay write its own; the script is closed.
    void finish();

    // Beside the script "DIR/NAME.run": the window's final picture and settings.
    static std::string windowPicturePath(const std::string& scriptPath);
    static std::string windowSettingsPath(const std::string& scriptPath);

private:
    void writeHead();
    bool writeStoredDevice(std::string* error);
    // The album's photos among the stored entries, copied beside the script as `file` lines.
    bool copyPhotos(const std::vector<engine::SettingsStore::Entry>& entries, std::string* error);
    void hostCallback(const std::string& name, const host::Args& args);
    void writeFrames();
    void comment(const std::string& text);
    void line(const std::string& text);

    std::ofstream _out;
    std::string _scriptPath;
    long long _pendingFrames = 0;
};
