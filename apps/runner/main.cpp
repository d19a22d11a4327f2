// sprigloam-run: runs the game headless on the virtual clock, driven by a script of commands
// (one a line), and exits 0, 1 when an expectation failed, or 2 when a command could not run.
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>

#include "engine/audio/AudioEngine.h"
#include "engine/base/Device.h"
#include "engine/base/Random.h"
#include "engine/core/Clock.h"

#include "host/Host.h"
#include "host/RecordingHost.h"

#include "AppDelegate.h"
#include "Commands.h"
#include "RunnerOptions.h"
#include "ScriptParser.h"
#include "StartUp.h"

namespace {

bool readFile(const std::string& path, std::string* text) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    std::ostringstream content;
    content << in.rdbuf();
    *text = content.str();
    return true;
}

// Where the files a script names are found.
std::string scriptFolder(const std::string& script) {
    return std::filesystem::path(script).parent_path().string();
}

// The runner's own set-up on top of the shared one.
void setUpRunner(const runner::RunnerOptions& options) {
    if (options.seed)
        engine::Random::seed(*options.seed);
    if (!options.locale.empty())
        engine::Device::setLocaleText(options.locale);
    // Audio stays silent and the host only records, so that dumps can show what happened.
    engine::AudioEngine::getInstance()->setBackend(nullptr);
    host::setHost(std::make_unique<host::RecordingHost>());
}

}  // namespace

int main(int argc, char** argv) {
    runner::RunnerOptions options;
    std::string error;
    if (!runner::parseRunnerOptions(argc, argv, &options, &error)) {
        std::cerr << "sprigloam-run: " << error << "\n" << runner::runnerUsage();
        return static_cast<int>(runner::ExitCode::COMMAND_FAILED);
    }
    std::string source;
    if (!readFile(options.script, &source)) {
        std::cerr << "sprigloam-run: cannot read the script \"" << options.script << "\"\n";
        return static_cast<int>(runner::ExitCode::COMMAND_FAILED);
    }
    std::vector<runner::Command> commands;
    runner::ScriptError scriptError;
    if (!runner::parseScript(source, &commands, &scriptError)) {
        std::cerr << options.script << ": " << scriptError.describe() << "\n";
        return static_cast<int>(runner::ExitCode::COMMAND_FAILED);
    }
    engine::Clock::getInstance().setMode(engine::Clock::Mode::VIRTUAL);
    // Without --writable the device is a fresh temporary folder, removed when this ends.
    startup::StartUp startUp;
    if (!startUp.begin(options, startup::WritableDefault::FRESH_TEMPORARY, &error)) {
        std::cerr << "sprigloam-run: " << error << "\n";
        return static_cast<int>(runner::ExitCode::COMMAND_FAILED);
    }
    setUpRunner(options);
    AppDelegate app;
    runner::CommandRunner commandRunner(app, scriptFolder(options.script));
    runner::ExitCode code = commandRunner.run(commands, &error);
    if (code != runner::ExitCode::SUCCESS)
        std::cerr << options.script << ": " << error << "\n";
    return static_cast<int>(code);
}
