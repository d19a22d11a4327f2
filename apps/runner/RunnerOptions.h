#pragma once

#include <optional>
#include <string>

#include "StartUp.h"

namespace runner {

// The common flags (an empty writable folder: a fresh temporary one) and the runner's own.
struct RunnerOptions : startup::CommonOptions {
    std::optional<unsigned int> seed;
    std::string locale;
    std::string script;
};

// False with a message on an unknown option, a missing value, a bad seed or no script.
bool parseRunnerOptions(int argc, char** argv, RunnerOptions* options, std::string* error);

const char* runnerUsage();

}  // namespace runner
