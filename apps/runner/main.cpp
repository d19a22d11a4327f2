// sprigloam-run: runs the game headless on the virtual clock, driven by a script of commands
// (one a line), and exits 0, 1 when an expectation failed, or 2 when a command could not run.
#include <stdlib.h>
#include <unistd.h>

#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>

#include "engine/Audio.h"
#include "engine/Clock.h"
#include "engine/Device.h"
#include "engine/FileUtils.h"
#include "engine/Random.h"
#include "engine/SettingsStore.h"

#include "host/Host.h"
#include "host/RecordingHost.h"

#include "AppDelegate.h"
#include "Commands.h"
#include "Config/RuntimeSettings.h"
#include "RunnerOptions.h"
#include "ScriptParser.h"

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

std::string freshTemporaryFolder() {
    const char* base = std::getenv("TMPDIR");
    std::string pattern = std::string(base && base[0] ? base : "/tmp") + "/sprigloam-run-XXXXXX";
    if (!mkdtemp(pattern.data()))
        return "";
    return pattern;
}

// The assembled resources of the build, or beside the executable when it has been moved.
std::string defaultResources(const char* argv0) {
    engine::FileUtils* files = engine::FileUtils::getInstance();
#ifdef SPRIG_DEFAULT_RESOURCES_DIR
    if (files->isDirectoryExist(SPRIG_DEFAULT_RESOURCES_DIR))
        return SPRIG_DEFAULT_RESOURCES_DIR;
#endif
    std::string self = argv0;
    char link[4096];
    ssize_t length = readlink("/proc/self/exe", link, sizeof(link) - 1);
    if (length > 0)
        self.assign(link, static_cast<size_t>(length));
    std::string folder = self.substr(0, self.find_last_of('/') + 1);
    for (const char* relative : {"Resources", "../Resources", "../../Resources"}) {
        if (files->isDirectoryExist(folder + relative))
            return folder + relative;
    }
    return folder + "Resources";
}

// Set up the engine; *temporary is the writable folder when the runner made it (removed at
// the end), else empty.
bool setUpEngine(const runner::RunnerOptions& options, const char* argv0, std::string* temporary,
                 std::string* error) {
    engine::Clock::getInstance().setMode(engine::Clock::Mode::VIRTUAL);
    engine::FileUtils* files = engine::FileUtils::getInstance();
    std::string writable = options.writable;
    if (writable.empty())
        *temporary = writable = freshTemporaryFolder();
    if (writable.empty() || !files->createDirectory(writable)) {
        *error = "cannot create the writable folder \"" + writable + "\"";
        return false;
    }
    files->setWritablePath(writable);
    engine::SettingsStore::getInstance()->reopen();
    files->setResourceRoot(options.resources.empty() ? defaultResources(argv0) : options.resources);
    if (options.seed)
        engine::Random::seed(*options.seed);
    if (!options.locale.empty())
        engine::Device::setLocaleText(options.locale);
    if (!options.contentUrl.empty())
        RuntimeSettings::setContentBaseUrl(options.contentUrl);
    if (!options.transferUrl.empty())
        RuntimeSettings::setTransferBaseUrl(options.transferUrl);
    // Audio stays silent and the host only records, so that dumps can show what happened.
    engine::AudioEngine::getInstance()->setBackend(nullptr);
    host::setHost(std::make_unique<host::RecordingHost>());
    return true;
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
    std::string temporary;
    if (!setUpEngine(options, argv[0], &temporary, &error)) {
        std::cerr << "sprigloam-run: " << error << "\n";
        return static_cast<int>(runner::ExitCode::COMMAND_FAILED);
    }
    AppDelegate app;
    runner::CommandRunner commandRunner(app);
    runner::ExitCode code = commandRunner.run(commands, &error);
    if (code != runner::ExitCode::SUCCESS)
        std::cerr << options.script << ": " << error << "\n";
    if (!temporary.empty()) {
        // Nobody asked to keep this device: leave nothing behind.
        engine::SettingsStore::getInstance()->close();
        engine::FileUtils::getInstance()->removeDirectory(temporary);
    }
    return static_cast<int>(code);
}
