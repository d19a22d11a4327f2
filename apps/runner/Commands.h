#pragma once

#include <string>
#include <vector>

#include "engine/base/Geometry.h"

#include "ScriptParser.h"

namespace engine {
class Application;
class Node;
}  // namespace engine

namespace runner {

enum class ExitCode { SUCCESS = 0, EXPECTATION_FAILED = 1, COMMAND_FAILED = 2 };

struct Outcome {
    enum class Kind { NEXT, QUIT, EXPECTATION_FAILED, COMMAND_FAILED };
    Kind kind = Kind::NEXT;
    std::string message;
    static Outcome next() { return {}; }
    static Outcome quit() { return {Kind::QUIT, ""}; }
    static Outcome failed(const std::string& message) { return {Kind::COMMAND_FAILED, message}; }
    static Outcome unmet(const std::string& message) { return {Kind::EXPECTATION_FAILED, message}; }
};

// Carries out script commands on the engine: frames of exactly 1/60 s on the virtual clock,
// input in design points, dumps and screenshots into files.
class CommandRunner {
public:
    static constexpr float FRAME_SECONDS = 1.0f / 60.0f;
    // Real-time bound of net-idle when the script gives none.
    static constexpr double NET_IDLE_DEFAULT_SECONDS = 10.0;

    // Files that a script names (`file`) are found from scriptFolder unless absolute.
    explicit CommandRunner(engine::Application& app, std::string scriptFolder = "");

    Outcome execute(const Command& command);
    // Runs the commands in order; the error message names the line. Stops at the first
    // failure or at quit.
    ExitCode run(const std::vector<Command>& commands, std::string* message);

    void runFrames(long long count);
    // Where a target stands: its point, or the world centre of the node its path names.
    bool locate(const Target& target, engine::Vec2* point, std::string* error) const;
    engine::Node* findNode(const std::string& path, std::string* error) const;

private:
    Outcome touch(const Command& command);
    Outcome tap(const Target& target);
    Outcome drag(const Target& from, const Target& to, long long steps);
    Outcome setting(const Command& command);
    Outcome deviceFile(const std::string& name, const std::string& source);
    Outcome netIdle(double seconds);
    Outcome screenshot(const std::string& file);
    Outcome dump(const std::string& kind, const std::string& file);
    Outcome expectNode(const std::string& path, bool present);
    Outcome textField(const Command& command);
    Outcome slider(const Command& command);
    Outcome hostCallback(const Command& command);

    engine::Application& _app;
    std::string _scriptFolder;
};

}  // namespace runner
