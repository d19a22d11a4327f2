/*
 * Carries out parsed script commands on the running engine, one at a time and in script order.
 * run() hands commands to execute(), which picks a handler by name and gets back an Outcome: go
 * on, quit, an unmet expectation or a failure, and run() turns that into an exit code and a
 * message. Handlers reach the engine through its singletons, so what one command changes is there
 * for the next. The game moves on only while a handler runs frames through runFrames(), so a
 * script that wants a touch or a setting to take effect must leave frames after it. Argument
 * shapes and most values are checked earlier, by the script parser, and the handlers build on
 * that.
 */
#include "Commands.h"

#include <chrono>
#include <cmath>
#include <filesystem>
#include <thread>
#include <utility>

#include "engine/base/Random.h"
#include "engine/core/Application.h"
#include "engine/core/Clock.h"
#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/Scene.h"
#include "engine/core/Scheduler.h"
#include "engine/files/FileUtils.h"
#include "engine/network/Network.h"
#include "engine/settings/SettingsStore.h"
#include "engine/ui/Slider.h"
#include "engine/ui/TextField.h"

#include "host/Host.h"
#include "host/RecordingHost.h"

#include "JsonOut.h"
#include "NodePath.h"
#include "Screenshot.h"
#include "StateDumps.h"
#include "TreeDump.h"

namespace runner {

using engine::Director;
using engine::Vec2;

namespace {

engine::EventDispatcher* dispatcher() {
    return Director::getInstance()->getEventDispatcher();
}

// Quotes inside the text are left as they are, so the result suits messages but not a script line;
// scriptWord() makes those.
std::string quoted(const std::string& text) {
    return "\"" + text + "\"";
}

}  // namespace

// The application is held by reference and must outlive the runner.
CommandRunner::CommandRunner(engine::Application& app, std::string scriptFolder)
    : _app(app), _scriptFolder(std::move(scriptFolder)) {}

// The message is written only on failure. A quit and an end requested by the game both give
// SUCCESS, and the commands after them are not run, expectations included.
ExitCode CommandRunner::run(const std::vector<Command>& commands, std::string* message) {
    for (const Command& command : commands) {
        Outcome outcome = execute(command);
        // The game ended the application: the run ends as a quit would.
        if (outcome.kind == Outcome::Kind::NEXT && engine::lifecycle::isEndRequested())
            break;
        // The end request is looked at only for a command that succeeded, so a command that fails
        // in the same step as the game ends is still reported.
        if (outcome.kind == Outcome::Kind::NEXT)
            continue;
        if (outcome.kind == Outcome::Kind::QUIT)
            break;
        // The error carries the command's own line number and source text, so the message has the
        // same form as one from parseScript().
        ScriptError error{command.line, command.source, outcome.message};
        *message = error.describe();
        return outcome.kind == Outcome::Kind::EXPECTATION_FAILED ? ExitCode::EXPECTATION_FAILED
                                                                 : ExitCode::COMMAND_FAILED;
    }
    return ExitCode::SUCCESS;
}

// The indexes count arguments, not words on the line: in "drag 0 0 100 50 10" the two positions
// are arguments 0 and 1, and the step count is argument 2. A new command needs a branch here and a
// row in the parser's signatures() table.
Outcome CommandRunner::execute(const Command& command) {
    const std::string& name = command.name;
    engine::Clock& clock = engine::Clock::getInstance();
    if (name == "clock") {
        clock.setVirtualSeconds(static_cast<int64_t>(command.number(0)));
    } else if (name == "seed") {
        engine::Random::seed(static_cast<uint32_t>(command.number(0)));
    } else if (name == "setting") {
        return setting(command);
    } else if (name == "file") {
        return deviceFile(command.text(0), command.text(1));
    } else if (name == "launch") {
        if (!engine::lifecycle::launch(_app))
            return Outcome::failed("the launch hook failed");
        // One frame follows the launch hook, so the main loop has run once before the next command
        // looks at the scene.
        runFrames(1);
    } else if (name == "frames") {
        runFrames(static_cast<long long>(command.number(0)));
    } else if (name == "wait") {
        // Seconds become whole frames at 60 a second, to the nearest one: 0.5 gives 30 frames,
        // 0.01 gives 0.6 and so 1 frame, and 0.008 gives 0.48 and so none.
        runFrames(std::llround(command.number(0) * 60.0));
    } else if (name == "skip") {
        // Moves the clock by the given time without running frames, unlike wait, which gets its
        // time from frames.
        clock.advance(command.number(0));
    } else if (name == "background") {
        engine::lifecycle::enterBackground(_app);
    } else if (name == "foreground") {
        engine::lifecycle::enterForeground(_app);
    } else if (name == "touch-down" || name == "touch-move" || name == "touch-up") {
        return touch(command);
    } else if (name == "tap") {
        return tap(command.target(0));
    } else if (name == "tap-node") {
        // The word is taken as a path even when it reads as a number, which a plain tap would take
        // as X.
        return tap(Target{command.text(0), Vec2()});
    } else if (name == "drag-node") {
        return drag(Target{command.text(0), Vec2()}, Target{command.text(1), Vec2()},
                    static_cast<long long>(command.number(2)));
    } else if (name == "drag") {
        return drag(command.target(0), command.target(1),
                    static_cast<long long>(command.number(2)));
    } else if (name == "text") {
        return textField(command);
    } else if (name == "slider") {
        return slider(command);
    } else if (name == "host-callback") {
        return hostCallback(command);
    } else if (name == "net-idle") {
        // Without an argument the default bound applies; an explicit 0 is kept as 0.
        return netIdle(command.hasArg(0) ? command.number(0) : NET_IDLE_DEFAULT_SECONDS);
    } else if (name == "screenshot") {
        return screenshot(command.text(0));
    } else if (name == "dump") {
        return dump(command.text(0), command.text(1));
    } else if (name == "expect-node" || name == "expect-no-node") {
        return expectNode(command.text(0), name == "expect-node");
    } else if (name == "quit") {
        return Outcome::quit();
    } else {
        // Each name in the parser's table has a branch above, so this answers only commands that
        // were not made by parseScript().
        return Outcome::failed("unknown command " + quoted(name));
    }
    return Outcome::next();
}

// Stops early once the game asks to end, so fewer frames than asked may run; run() then ends the
// script after the current command. A count of zero or less runs nothing.
void CommandRunner::runFrames(long long count) {
    Director* director = Director::getInstance();
    for (long long i = 0; i < count && !engine::lifecycle::isEndRequested(); ++i)
        director->mainLoop(FRAME_SECONDS);
}

// Returns null with *error set when the path is malformed, no scene is running or nothing matches.
// Look the node up again after running frames rather than keeping the pointer, because the game
// may change its tree in them.
engine::Node* CommandRunner::findNode(const std::string& text, std::string* error) const {
    NodePath path;
    if (!NodePath::parse(text, &path, error))
        return nullptr;
    engine::Scene* scene = Director::getInstance()->getRunningScene();
    if (!scene) {
        *error = "no running scene to look for " + quoted(text) + " in";
        return nullptr;
    }
    engine::Node* node = path.resolve(scene);
    if (!node)
        *error = "no such node " + quoted(text);
    return node;
}

// A path is resolved at the moment of the call, so the point is where the node stands now and does
// not follow it later. On failure *point is left alone.
bool CommandRunner::locate(const Target& target, Vec2* point, std::string* error) const {
    if (!target.isPath()) {
        *point = target.point;
        return true;
    }
    engine::Node* node = findNode(target.path, error);
    if (!node)
        return false;
    WorldCentre centre = worldCentreOf(node);
    *point = Vec2(centre.x, centre.y);
    return true;
}

// Sends one touch event and runs no frame, so several touches can be set up between two frames.
Outcome CommandRunner::touch(const Command& command) {
    Vec2 point;
    std::string error;
    if (!locate(command.target(0), &point, &error))
        return Outcome::failed(error);
    // The id tells fingers apart and must be the same from touch-down to touch-up. It defaults to
    // 0, which tap and drag use too, so a touch held across one of those needs another id.
    int id = command.hasArg(1) ? static_cast<int>(command.number(1)) : 0;
    if (command.name == "touch-down") {
        dispatcher()->touchBegan(id, point);
    } else if (command.name == "touch-move") {
        dispatcher()->touchMoved(id, point);
    } else {
        dispatcher()->touchEnded(id, point);
    }
    return Outcome::next();
}

// Press and release are sent a frame apart, and a second frame runs after the release, so the game
// gets a frame in which to act on each.
Outcome CommandRunner::tap(const Target& target) {
    Vec2 point;
    std::string error;
    if (!locate(target, &point, &error))
        return Outcome::failed(error);
    dispatcher()->touchBegan(0, point);
    runFrames(1);
    // The release uses the point found before the press, even if the node has moved or gone during
    // the frame between.
    dispatcher()->touchEnded(0, point);
    runFrames(1);
    return Outcome::next();
}

// Needs steps of at least 1 to move at all, which the parser sees to; with 0 the touch would begin
// at the start and end at the target with no moves between.
Outcome CommandRunner::drag(const Target& from, const Target& to, long long steps) {
    Vec2 start, end;
    std::string error;
    // Both ends are located before the touch begins, so a bad second path fails without leaving a
    // finger down.
    if (!locate(from, &start, &error) || !locate(to, &end, &error)) {
        return Outcome::failed(error);
    }
    dispatcher()->touchBegan(0, start);
    for (long long i = 1; i <= steps; ++i) {
        // Counting from 1 leaves out the start, which touchBegan has already sent, and makes the
        // last move t = 1. From X 0 to X 100 in 4 steps the moves are at 25, 50, 75 and 100, with
        // one frame after each.
        float t = static_cast<float>(i) / static_cast<float>(steps);
        dispatcher()->touchMoved(0, start + (end - start) * t);
        runFrames(1);
    }
    // No frame follows the release, unlike in tap(); a script that needs one asks for it with
    // frames.
    dispatcher()->touchEnded(0, end);
    return Outcome::next();
}

Outcome CommandRunner::setting(const Command& command) {
    engine::SettingsStore* store = engine::SettingsStore::getInstance();
    const std::string& key = command.text(0);
    const std::string& kind = command.text(1);
    // A setting given without a value is stored as an empty text; the parser lets that through for
    // the text kind alone.
    const std::string value = command.hasArg(2) ? command.text(2) : "";
    bool stored = false;
    if (kind == "int") {
        long long integer = 0;
        // The result is not looked at because checkValues() has already refused a value that does
        // not parse. Parsing the text again keeps the full 64 bits, which an argument's double
        // could not.
        parseInteger(value, &integer);
        stored = store->setInteger64ForKey(key, integer);
    } else if (kind == "bool") {
        stored = store->setBoolForKey(key, value == "true");
    } else {
        stored = store->setStringForKey(key, value);
    }
    if (!stored)
        return Outcome::failed("the setting could not be stored");
    return Outcome::next();
}

Outcome CommandRunner::deviceFile(const std::string& name, const std::string& source) {
    // Absolute, so that the resource search paths never stand in for a missing file.
    std::error_code ignored;
    // The / operator drops the script folder when source is absolute, and an empty folder leaves
    // source relative to the current folder. With the error code, a failure gives an empty path
    // instead of an exception, and the check below then refuses it.
    const std::filesystem::path from =
        std::filesystem::absolute(std::filesystem::path(_scriptFolder) / source, ignored);
    engine::FileUtils* files = engine::FileUtils::getInstance();
    std::string bytes;
    if (!std::filesystem::is_regular_file(from, ignored) ||
        !files->getContents(from.string(), &bytes))
        return Outcome::failed("cannot read " + quoted(from.string()));
    // The name is joined on with no separator, so this counts on a writable path that ends in one.
    // The parser has made sure the name is a plain file name, without folders.
    if (!files->writeStringToFile(bytes, files->getWritablePath() + name))
        return Outcome::failed("cannot write " + quoted(name) + " into the writable folder");
    return Outcome::next();
}

// Keeps running frames until no transfer is in flight. With none at the start it returns at once
// and runs no frame.
Outcome CommandRunner::netIdle(double seconds) {
    using Wall = std::chrono::steady_clock;
    // The bound is in real time, on a clock that does not jump when the system time is set,
    // because transfers take real time whatever the virtual clock says.
    const Wall::time_point deadline = Wall::now() + std::chrono::duration_cast<Wall::duration>(
                                                        std::chrono::duration<double>(seconds));
    while (engine::network::inFlightCount() > 0) {
        // Checked before the frame, so a bound of 0 fails at once when a transfer is in flight.
        if (Wall::now() >= deadline) {
            return Outcome::failed("the network is still busy after " +
                                   std::to_string(engine::network::inFlightCount()) +
                                   " transfer(s) and the real-time bound");
        }
        runFrames(1);
        // The short sleep keeps the loop from using a whole processor core while it waits.
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return Outcome::next();
}

Outcome CommandRunner::screenshot(const std::string& file) {
    std::string error;
    if (!writeScreenshot(file, &error))
        return Outcome::failed(error);
    return Outcome::next();
}

Outcome CommandRunner::dump(const std::string& kind, const std::string& file) {
    std::string json;
    if (kind == "tree") {
        json = dumpTree(Director::getInstance()->getRunningScene());
    } else if (kind == "settings") {
        json = dumpSettings();
    } else if (kind == "host") {
        json = dumpHost();
    } else if (kind == "audio") {
        json = dumpAudio();
    } else {
        // The parser admits five kinds, so what is left here is "files".
        json = dumpFiles();
    }
    if (!writeTextFile(file, json))
        return Outcome::failed("cannot write " + quoted(file));
    return Outcome::next();
}

// A malformed path is a failed command (exit code 2), while a wrong presence is an unmet
// expectation (exit code 1). findNode() reports both alike, so it is not used here.
Outcome CommandRunner::expectNode(const std::string& text, bool present) {
    NodePath path;
    std::string error;
    if (!NodePath::parse(text, &path, &error))
        return Outcome::failed(error);
    engine::Scene* scene = Director::getInstance()->getRunningScene();
    // With no running scene there is no node, so expect-no-node holds and expect-node does not.
    engine::Node* node = scene ? path.resolve(scene) : nullptr;
    if (present && !node)
        return Outcome::unmet("expected a node at " + quoted(text));
    if (!present && node) {
        return Outcome::unmet("expected no node at " + quoted(text) + ", found a " +
                              node->getClassName());
    }
    return Outcome::next();
}

Outcome CommandRunner::textField(const Command& command) {
    std::string error;
    engine::Node* node = findNode(command.text(0), &error);
    if (!node)
        return Outcome::failed(error);
    // A path can name a node of any class, so the cast decides, and the message names the class
    // that was found.
    auto* field = dynamic_cast<engine::ui::TextField*>(node);
    if (!field) {
        return Outcome::failed(quoted(command.text(0)) + " is not a text field (a " +
                               node->getClassName() + ")");
    }
    field->insertTextAsTyped(command.text(1));
    return Outcome::next();
}

Outcome CommandRunner::slider(const Command& command) {
    std::string error;
    engine::Node* node = findNode(command.text(0), &error);
    if (!node)
        return Outcome::failed(error);
    auto* slider = dynamic_cast<engine::ui::Slider*>(node);
    if (!slider) {
        return Outcome::failed(quoted(command.text(0)) + " is not a slider (a " +
                               node->getClassName() + ")");
    }
    const double percent = command.number(1);
    // The range is checked before rounding, so 100.4 is refused although it would round to 100,
    // while 49.5 is accepted and becomes 50.
    if (percent < 0 || percent > 100)
        return Outcome::failed("a slider's percent is 0 to 100");
    slider->setPercentAsMoved(static_cast<int>(std::lround(percent)));
    return Outcome::next();
}

Outcome CommandRunner::hostCallback(const Command& command) {
    // The cast gives null both when there is no host and when the host is of another class, so one
    // check covers the two.
    auto* recording = dynamic_cast<host::RecordingHost*>(host::getHost());
    if (!recording)
        return Outcome::failed("no recording host to make the callback");
    std::vector<std::string> words;
    // Argument 0 is the callback's name; the words after it are passed on as text.
    for (size_t i = 1; i < command.args.size(); ++i)
        words.push_back(command.text(i));
    std::string error;
    if (!recording->invokeCallbackFromWords(command.text(0), words, &error)) {
        return Outcome::failed(
            error.empty() ? "the host cannot make the callback " + quoted(command.text(0)) : error);
    }
    return Outcome::next();
}

}  // namespace runner
