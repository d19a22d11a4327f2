#pragma once

#include <string>
#include <vector>

#include "engine/base/Geometry.h"

namespace runner {

// A place on the screen: design points, or a node path standing for its world centre.
struct Target {
    std::string path;
    engine::Vec2 point;
    bool isPath() const { return !path.empty(); }
};

struct Argument {
    std::string text;  // the word as written (the rest of the line for a free text)
    double number = 0;
    Target target;
};

struct Command {
    int line = 0;
    std::string source;  // the line as written, without its line break
    std::string name;
    std::vector<Argument> args;

    bool hasArg(size_t index) const { return index < args.size(); }
    const std::string& text(size_t index) const { return args.at(index).text; }
    double number(size_t index) const { return args.at(index).number; }
    const Target& target(size_t index) const { return args.at(index).target; }
};

struct ScriptError {
    int line = 0;
    std::string source;
    std::string message;
    // "line 4: tap-nod X: unknown command "tap-nod""
    std::string describe() const;
};

// Splits a line into words: blanks separate, double quotes group ("a b", with \" \\ and the
// line breaks and tab \n \r \t), and a "#" that starts a word and is followed by a blank or
// the end starts a comment ("#3" is a tag, not a comment). False with a message on an unterminated
// quote.
bool splitWords(const std::string& line, std::vector<std::string>* words, std::string* error);

// One word that splitWords reads back as `text`: as it is when it can stand alone, else quoted
// with escapes.
std::string scriptWord(const std::string& text);

constexpr long long MAX_SEED = 0xffffffffLL;

// A whole decimal number, nothing around it ("12", "-3.5", "1e3"); no locale involved.
bool parseNumber(const std::string& word, double* out);
bool parseInteger(const std::string& word, long long* out);

// Parses a script into commands, checking names, argument counts and numbers. Comment and
// blank lines give no command. Stops at the first bad line.
bool parseScript(const std::string& source, std::vector<Command>* commands, ScriptError* error);

}  // namespace runner
