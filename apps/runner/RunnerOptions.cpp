#include "RunnerOptions.h"

#include <cstring>

#include "ScriptParser.h"

namespace runner {

const char* runnerUsage() {
    return "usage: sprigloam-run [--writable DIR] [--resources DIR] [--content-url URL]\n"
           "                     [--transfer-url URL] [--seed N] [--locale zh_CN] SCRIPT\n";
}

bool parseRunnerOptions(int argc, char** argv, RunnerOptions* options, std::string* error) {
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg.size() < 2 || arg.compare(0, 2, "--") != 0) {
            if (!options->script.empty()) {
                *error = "only one script may be given";
                return false;
            }
            options->script = arg;
            continue;
        }
        if (i + 1 >= argc) {
            *error = "option " + arg + " needs a value";
            return false;
        }
        std::string value = argv[++i];
        if (arg == "--writable") {
            options->writable = value;
        } else if (arg == "--resources") {
            options->resources = value;
        } else if (arg == "--content-url") {
            options->contentUrl = value;
        } else if (arg == "--transfer-url") {
            options->transferUrl = value;
        } else if (arg == "--locale") {
            options->locale = value;
        } else if (arg == "--seed") {
            long long seed = 0;
            if (!parseInteger(value, &seed) || seed < 0 || seed > 0xffffffffLL) {
                *error = "bad seed \"" + value + "\" (0 to 4294967295)";
                return false;
            }
            options->seed = static_cast<unsigned int>(seed);
        } else {
            *error = "unknown option " + arg;
            return false;
        }
    }
    if (options->script.empty()) {
        *error = "no script given";
        return false;
    }
    return true;
}

}  // namespace runner
