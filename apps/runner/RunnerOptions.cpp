/*
 * Turns the command line into RunnerOptions. The shared option parser knows the common flags; the
 * runner adds its own flags and a reader for the one bare word, the script's path, and then checks
 * that a script was given.
 */
#include "RunnerOptions.h"

#include "ScriptParser.h"

namespace runner {

const char* runnerUsage() {
    return "usage: sprigloam-run [--writable DIR] [--resources DIR] [--content-url URL]\n"
           "                     [--transfer-url URL] [--seed N] [--locale zh_CN] SCRIPT\n";
}

bool parseRunnerOptions(int argc, char** argv, RunnerOptions* options, std::string* error) {
    startup::OptionParser parser(options);
    parser.addOption("--locale", &options->locale);
    parser.addOption("--seed", [options](const std::string& value, std::string* error) {
        // The range is checked in 64 bits before the cast, so 4294967296 is refused instead of
        // wrapping to 0.
        long long seed = 0;
        if (!parseInteger(value, &seed) || seed < 0 || seed > 0xffffffffLL) {
            *error = "bad seed \"" + value + "\" (0 to 4294967295)";
            return false;
        }
        // Without the flag the optional stays empty, which keeps "no seed" apart from seed 0.
        options->seed = static_cast<unsigned int>(seed);
        return true;
    });
    parser.setWordReader([options](const std::string& word, std::string* error) {
        // A non-empty script means that a word has been taken already.
        if (!options->script.empty()) {
            *error = "only one script may be given";
            return false;
        }
        options->script = word;
        return true;
    });
    if (!parser.parse(argc, argv, error))
        return false;
    if (options->script.empty()) {
        *error = "no script given";
        return false;
    }
    return true;
}

}  // namespace runner
