// Runner scripts are written by hand; a bad line must give an error, never a crash.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "ScriptParser.h"

// A successful parse must give commands that each have a name and a line number of at least 1; a
// failed one must give an error with such a line and a non-empty description. Anything else
// aborts. The word and number readers then take the whole text with their results ignored.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string source = fuzz::text(data, size);
    std::vector<runner::Command> commands;
    runner::ScriptError error;
    if (runner::parseScript(source, &commands, &error)) {
        for (const runner::Command& command : commands) {
            if (command.name.empty() || command.line < 1) {
                std::abort();
            }
        }
    } else if (error.line < 1 || error.describe().empty()) {
        std::abort();
    }
    std::vector<std::string> words;
    std::string message;
    runner::splitWords(source, &words, &message);
    double number = 0;
    runner::parseNumber(source, &number);
    long long integer = 0;
    runner::parseInteger(source, &integer);
    return 0;
}
