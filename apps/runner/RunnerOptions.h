#pragma once

#include <optional>
#include <string>

namespace runner {

struct RunnerOptions {
    std::string writable;   // empty: a fresh temporary folder
    std::string resources;  // empty: the build's assembled resources
    std::string contentUrl;
    std::string transferUrl;
    std::optional<unsigned int> seed;
    std::string locale;
    std::string script;
};

// False with a message on an unknown option, a missing value, a bad seed or no script.
bool parseRunnerOptions(int argc, char** argv, RunnerOptions* options, std::string* error);

const char* runnerUsage();

}  // namespace runner
