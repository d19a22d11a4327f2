/*
 * Turns a played session into a text script of one command per line. start() fixes the clock and
 * the random seed, writes the head and the stored device, and then begins to listen for host
 * callbacks. From there frames are only counted, and each input first writes the pending count and
 * then its own line, which keeps inputs and frames in the order they happened. The open output
 * stream is what marks a recording as active; finish() adds the closing commands and closes it.
 */
#include "SessionRecorder.h"

#include <charconv>
#include <filesystem>
#include <iostream>
#include <set>

#include "engine/base/Random.h"
#include "engine/core/Clock.h"
#include "engine/core/Director.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/files/FileUtils.h"
#include "engine/settings/SettingsStore.h"

#include "Config/RuntimeSettings.h"
#include "JsonOut.h"
#include "NodePath.h"
#include "Screenshot.h"
#include "ScriptParser.h"
#include "StateDumps.h"
#include "kz/UserData.h"

namespace fs = std::filesystem;

namespace {

// The shortest text that reads back as the same float.
std::string number(float value) {
    // The shortest form of a float fits well within 32 characters. to_chars writes no terminating
    // zero, so the string is built from the returned end.
    char buffer[32];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

// Swaps the script's last extension for the suffix in the same folder: "DIR/NAME.run" with
// ".window.png" gives "DIR/NAME.window.png".
std::string besideScript(const std::string& scriptPath, const std::string& suffix) {
    fs::path path(scriptPath);
    return (path.parent_path() / (path.stem().string() + suffix)).string();
}

// A value on a comment line keeps the comment one line: a line break in it would make the
// rest a live script line.
std::string oneLine(const std::string& text) {
    std::string kept;
    for (char c : text) {
        if (c == '\n') {
            kept += "\\n";
        } else if (c == '\r') {
            kept += "\\r";
        } else {
            kept += c;
        }
    }
    return kept;
}

// One word as a POSIX shell reads it back: bare when it holds only characters the shell
// takes as they are, else in single quotes.
std::string shellWord(const std::string& text) {
    static const char* const SHELL_PLAIN =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789@%+=:,./_-";
    // An empty word must be quoted too, or the shell would see no argument at all.
    if (!text.empty() && text.find_first_not_of(SHELL_PLAIN) == std::string::npos)
        return text;
    std::string quoted = "'";
    for (char c : text)
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

std::string settingLine(const engine::SettingsStore::Entry& entry) {
    const std::string kind = engine::SettingsStore::kindName(entry.kind);
    // Only TEXT values are passed through scriptWord; values of the other kinds are written as the
    // store gives them.
    const std::string value = entry.kind == engine::SettingsStore::Kind::TEXT
                                  ? runner::scriptWord(entry.value)
                                  : entry.value;
    return "setting " + runner::scriptWord(entry.key) + " " + kind + " " + value;
}

}  // namespace

// The observer set in start() captures this object, so it must not outlive it. This covers a
// recording that ends without finish(), such as a launch that fails.
SessionRecorder::~SessionRecorder() {
    host::setNativeCallbackObserver(nullptr);
}

std::string SessionRecorder::windowPicturePath(const std::string& scriptPath) {
    return besideScript(scriptPath, ".window.png");
}

std::string SessionRecorder::windowSettingsPath(const std::string& scriptPath) {
    return besideScript(scriptPath, ".window-settings.json");
}

bool SessionRecorder::start(const std::string& scriptPath, uint32_t seed, std::string* error) {
    _scriptPath = scriptPath;
    _out.open(scriptPath, std::ios::out | std::ios::trunc);
    if (!_out) {
        *error = "cannot write the recording \"" + scriptPath + "\"";
        return false;
    }
    engine::Clock& clock = engine::Clock::getInstance();
    // Read before the switch to virtual mode, so the virtual clock carries on from the time the
    // clock showed until now. The same number goes into the script's clock line.
    const int64_t launchSeconds = clock.nowSeconds();
    clock.setMode(engine::Clock::Mode::VIRTUAL);
    clock.setVirtualSeconds(launchSeconds);
    engine::Random::seed(seed);

    writeHead();
    line("clock " + std::to_string(launchSeconds));
    line("seed " + std::to_string(seed));
    if (!writeStoredDevice(error)) {
        // Closing the stream makes isRecording() false again; the half-written script stays on
        // disk.
        _out.close();
        return false;
    }
    // Installed last, so that no callback line can land inside the head. The callback's first
    // argument is not recorded.
    host::setNativeCallbackObserver([this](const std::string&, const std::string& name,
                                           const host::Args& args) { hostCallback(name, args); });
    return true;
}

void SessionRecorder::writeHead() {
    const std::string& content = RuntimeSettings::contentBaseUrl();
    const std::string& transfer = RuntimeSettings::transferBaseUrl();
    // An empty address is the build's own, which the runner takes when its flag is left out.
    std::string replay = "sprigloam-run";
    if (!content.empty())
        replay += " --content-url " + shellWord(content);
    if (!transfer.empty())
        replay += " --transfer-url " + shellWord(transfer);
    // Only the file name is given, so the command is meant to be run from the script's own folder.
    replay += " " + shellWord(fs::path(_scriptPath).filename().string());
    comment("A session played in the sprigloam window. Replay it on a fresh device with");
    comment("  " + replay);
    comment("writable folder: " + engine::FileUtils::getInstance()->getWritablePath());
    comment("store: " + engine::SettingsStore::getInstance()->getPath());
    comment("content server: " + (content.empty() ? "none in this build" : content));
    comment("transfer service: " + (transfer.empty() ? "none in this build" : transfer));
    comment("The game talks only to these two servers, and their answers are not recorded: the");
    comment("replay is exact when they answer it as they answered the window (surely so when");
    comment("neither can be reached in either run).");
}

// Writes one setting line per stored entry and then the photos those entries name. Fails only when
// a photo cannot be copied.
bool SessionRecorder::writeStoredDevice(std::string* error) {
    const auto entries = engine::SettingsStore::getInstance()->entries();
    if (!entries.empty())
        comment("The device's stored progress when the recording began.");
    for (const auto& entry : entries)
        line(settingLine(entry));
    return copyPhotos(entries, error);
}

// Album entries hold photo names separated by commas. Each photo is copied into a folder named
// after the script, "NAME.files" for "NAME.run", and gets a file line once its copy has succeeded.
// The folder is created only when there is a photo to copy.
bool SessionRecorder::copyPhotos(const std::vector<engine::SettingsStore::Entry>& entries,
                                 std::string* error) {
    engine::FileUtils* files = engine::FileUtils::getInstance();
    const std::string folderName = fs::path(_scriptPath).stem().string() + ".files";
    const fs::path folder = fs::path(_scriptPath).parent_path() / folderName;
    std::set<std::string> copied;
    for (const auto& entry : entries) {
        if (!kz::UserData::isGroupKey(entry.key, kz::KEY_FORMAT_ALBUM))
            continue;
        for (const std::string& name : kz::UserData::split(entry.value, ',')) {
            const std::string photo = files->getWritablePath() + name;
            // The replay's own stored settings are never a photo to overwrite.
            if (!kz::UserData::isPhotoName(name) || copied.count(name) ||
                !fs::is_regular_file(photo)) {
                continue;
            }
            std::error_code failed;
            // The result is not checked here: the copy below reuses the same error code, and it
            // fails if the folder is not there.
            fs::create_directories(folder, failed);
            fs::copy_file(photo, folder / name, fs::copy_options::overwrite_existing, failed);
            if (failed) {
                *error = "cannot copy the photo \"" + photo +
                         "\" beside the recording: " + failed.message();
                return false;
            }
            copied.insert(name);
            // The source is written relative to the script's folder, so the script and its files
            // can be moved together.
            line("file " + runner::scriptWord(name) + " " +
                 runner::scriptWord(folderName + "/" + name));
        }
    }
    return true;
}

void SessionRecorder::launched() {
    line("launch");
}

// Adds up frames and writes them once 60 are pending. The whole sum goes into one line: 45 pending
// and 100 more give "frames 145", not several lines of 60.
void SessionRecorder::framesRan(long long count) {
    _pendingFrames += count;
    if (_pendingFrames >= FRAMES_PER_LINE)
        writeFrames();
}

void SessionRecorder::touch(Touch phase, const engine::Vec2& point, int id) {
    const char* command = phase == Touch::DOWN   ? "touch-down"
                          : phase == Touch::MOVE ? "touch-move"
                                                 : "touch-up";
    // Pending frames go out first, here and in the other inputs, so the replay runs just as many
    // frames before the input as the session did.
    writeFrames();
    line(std::string(command) + " " + number(point.x) + " " + number(point.y) + " " +
         std::to_string(id));
}

void SessionRecorder::background() {
    writeFrames();
    line("background");
}

void SessionRecorder::foreground() {
    writeFrames();
    line("foreground");
}

void SessionRecorder::screenshot(const std::string& fileName) {
    writeFrames();
    line("screenshot " + runner::scriptWord(fileName));
}

// The field is named by its path from the running scene. Without a scene or a path no text command
// can be written, so the text is kept as a comment and a warning goes to the error stream, while
// the recording goes on.
void SessionRecorder::typed(engine::Node* field, const std::string& text) {
    writeFrames();
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    const std::string path = scene ? runner::pathTo(field, scene) : "";
    if (path.empty()) {
        std::cerr << "sprigloam: the recording cannot name the text field typed into; "
                     "its replay will differ from here on\n";
        comment("typed into a text field that no path names: " + runner::scriptWord(text));
        return;
    }
    line("text " + runner::scriptWord(path) + " " + runner::scriptWord(text));
}

// Integer arguments are written as bare numbers and text goes through scriptWord. A callback that
// arrives while no script is open is ignored.
void SessionRecorder::hostCallback(const std::string& name, const host::Args& args) {
    if (!isRecording())
        return;
    writeFrames();
    std::string command = "host-callback " + runner::scriptWord(name);
    for (const host::Arg& arg : args)
        command +=
            " " + (arg.isInt() ? std::to_string(arg.number()) : runner::scriptWord(arg.text()));
    line(command);
}

// Does nothing when no recording is active, so a second call is harmless. A picture or settings
// file that cannot be written is reported only; the script still gets its closing lines.
void SessionRecorder::finish() {
    if (!isRecording())
        return;
    // Removed first, so that no callback is written among the closing lines.
    host::setNativeCallbackObserver(nullptr);
    writeFrames();
    std::string error;
    if (!runner::writeScreenshot(windowPicturePath(_scriptPath), &error))
        std::cerr << "sprigloam: " << error << "\n";
    if (!runner::writeTextFile(windowSettingsPath(_scriptPath), runner::dumpSettings())) {
        std::cerr << "sprigloam: cannot write \"" << windowSettingsPath(_scriptPath) << "\"\n";
    }
    const std::string stem = fs::path(_scriptPath).stem().string();
    comment("The window closed here. It left its final picture and stored settings beside this");
    comment("script (" + stem + ".window.png, " + stem +
            ".window-settings.json); the replay writes its own to compare:");
    // The replay's files carry other names than the window's, so replaying beside the script
    // leaves both sets in place to compare.
    line("screenshot " + runner::scriptWord(stem + ".replay.png"));
    line("dump settings " + runner::scriptWord(stem + ".replay-settings.json"));
    _out.close();
}

// Writes nothing when no frame is pending, so two inputs within one frame stand on consecutive
// lines with no "frames 0" between them.
void SessionRecorder::writeFrames() {
    if (_pendingFrames > 0)
        line("frames " + std::to_string(_pendingFrames));
    _pendingFrames = 0;
}

void SessionRecorder::comment(const std::string& text) {
    line("# " + oneLine(text));
}

void SessionRecorder::line(const std::string& text) {
    _out << text << '\n';
    // Flushing each line hands it to the operating system at once, so it survives a crash of the
    // game.
    _out.flush();
}
