/*
 * Turns script text into a list of Commands and reports the first bad line. parseScript() takes a
 * line at a time: split() cuts it into words and remembers where they start, parseCommand()
 * matches them against the command's row in signatures(), and checkValues() tests what the
 * argument kinds cannot express. The runner relies on these checks and does not repeat most of
 * them. scriptWord() goes the other way and writes a text so that split() reads it back as one
 * word.
 */
#include "ScriptParser.h"

#include <charconv>
#include <cmath>
#include <initializer_list>
#include <map>
#include <sstream>

#include "engine/settings/SettingsStore.h"

#include "zipper/Zipper.h"

namespace runner {

namespace {

// What a command's arguments are, in order.
enum class Kind {
    INTEGER,   // a whole number
    COUNT,     // a whole number >= 0
    STEPS,     // a whole number >= 1
    NUMBER,    // any number >= 0
    POSITION,  // X Y, or one PATH word
    WORD,      // any single word
    REST,      // the rest of the line as one text (may be empty)
    WORDS,     // any number of words (each its own argument)
};

// Required arguments are read first, then the optional ones for as long as words remain.
struct Signature {
    std::vector<Kind> required;
    std::vector<Kind> optional;
};

// Holds the command names and argument shapes; a name must also have a branch in
// CommandRunner::execute(). Built once, on the first call.
const std::map<std::string, Signature>& signatures() {
    static const std::map<std::string, Signature> table = {
        {"clock", {{Kind::INTEGER}, {}}},
        {"seed", {{Kind::COUNT}, {}}},
        {"file", {{Kind::WORD, Kind::WORD}, {}}},
        {"setting", {{Kind::WORD, Kind::WORD}, {Kind::REST}}},
        {"launch", {{}, {}}},
        {"frames", {{Kind::COUNT}, {}}},
        {"wait", {{Kind::NUMBER}, {}}},
        {"skip", {{Kind::NUMBER}, {}}},
        {"background", {{}, {}}},
        {"foreground", {{}, {}}},
        {"touch-down", {{Kind::POSITION}, {Kind::COUNT}}},
        {"touch-move", {{Kind::POSITION}, {Kind::COUNT}}},
        {"touch-up", {{Kind::POSITION}, {Kind::COUNT}}},
        {"tap", {{Kind::POSITION}, {}}},
        {"tap-node", {{Kind::WORD}, {}}},
        {"drag-node", {{Kind::WORD, Kind::WORD, Kind::STEPS}, {}}},
        {"drag", {{Kind::POSITION, Kind::POSITION, Kind::STEPS}, {}}},
        {"text", {{Kind::WORD}, {Kind::REST}}},
        {"slider", {{Kind::WORD, Kind::NUMBER}, {}}},
        {"host-callback", {{Kind::WORD}, {Kind::WORDS}}},
        {"net-idle", {{}, {Kind::NUMBER}}},
        {"screenshot", {{Kind::WORD}, {}}},
        {"dump", {{Kind::WORD, Kind::WORD}, {}}},
        {"expect-node", {{Kind::WORD}, {}}},
        {"expect-no-node", {{Kind::WORD}, {}}},
        {"quit", {{}, {}}},
    };
    return table;
}

bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

std::string trim(const std::string& text) {
    size_t begin = 0, end = text.size();
    while (begin < end && isBlank(text[begin]))
        ++begin;
    while (end > begin && isBlank(text[end - 1]))
        --end;
    return text.substr(begin, end - begin);
}

// After a backslash inside quotes: \" \\ \n \r \t stand for one character; any other
// backslash is kept as written.
char unescaped(const std::string& line, size_t* i, char backslash) {
    // The caller makes sure that *i is inside the line. A known escape moves past its letter;
    // otherwise *i stays, so the next character is read as itself and "\d" gives a backslash and
    // then d.
    switch (line[*i]) {
        case '"':
        case '\\':
            return line[(*i)++];
        case 'n':
            ++*i;
            return '\n';
        case 'r':
            ++*i;
            return '\r';
        case 't':
            ++*i;
            return '\t';
        default:
            return backslash;
    }
}

// A # opens a comment only when a blank or the end of the line follows, so a word such as #5 in
// the middle of a line stays a word.
bool startsComment(const std::string& line, size_t i) {
    return line[i] == '#' && (i + 1 == line.size() || isBlank(line[i + 1]));
}

// The words and, for each, the offset where it starts in the line.
struct Words {
    std::vector<std::string> text;
    // For a quoted word this is the offset of its opening quote, which restOfLine() looks for.
    std::vector<size_t> start;
    size_t end = 0;  // where the words end (before a comment)
};

bool split(const std::string& line, Words* words, std::string* error) {
    size_t i = 0;
    const size_t n = line.size();
    while (i < n) {
        while (i < n && isBlank(line[i]))
            ++i;
        if (i == n)
            break;
        // Tested only where a word would start, so a#b is one word. In the very first column a #
        // makes the line a comment whatever follows: "#note" is a comment there, but after a blank
        // it is a word.
        if (startsComment(line, i) || (i == 0 && line[i] == '#'))
            break;
        size_t start = i;
        std::string word;
        if (line[i] == '"') {
            ++i;
            // Tells a closing quote from the end of the line. A quoted word may be empty, so its
            // length cannot tell.
            bool closed = false;
            while (i < n) {
                char c = line[i++];
                if (c == '"') {
                    closed = true;
                    break;
                }
                if (c == '\\' && i < n)
                    c = unescaped(line, &i, c);
                word += c;
            }
            if (!closed) {
                *error = "unterminated quote";
                return false;
            }
            // Refuses "a"b, which would otherwise fall into two words with no blank between them.
            if (i < n && !isBlank(line[i])) {
                *error = "a quoted word must be followed by a blank";
                return false;
            }
        } else {
            while (i < n && !isBlank(line[i]))
                word += line[i++];
        }
        words->text.push_back(word);
        words->start.push_back(start);
        // Moved on after each word, so trailing blanks and a comment stay outside.
        words->end = i;
    }
    return true;
}

// The free text after the word at index first: unquoted when it is one quoted word,
// else as written up to a trailing comment.
std::string restOfLine(const std::string& line, const Words& words, size_t first) {
    if (first >= words.text.size())
        return "";
    // One quoted word gives its unescaped content. With more words the line is taken as written,
    // inner blanks and quotes included: hello  world # note gives hello  world with both blanks,
    // and "a" "b" keeps its quotes.
    if (first + 1 == words.text.size() && line[words.start[first]] == '"') {
        return words.text[first];
    }
    return trim(line.substr(words.start[first], words.end - words.start[first]));
}

// The first word decides: if it reads as a number it is X and a Y must follow, otherwise it is a
// node path. A node whose path reads as a number therefore cannot be given here. *index moves on
// by one word for a path and by two for a point.
bool parsePosition(const Words& words, size_t* index, Argument* arg, std::string* error) {
    const std::string& first = words.text[*index];
    double x = 0;
    if (!parseNumber(first, &x)) {
        arg->text = first;
        arg->target.path = first;
        ++*index;
        return true;
    }
    // For example, "tap 10" ends up here.
    if (*index + 1 >= words.text.size()) {
        *error = "missing Y after X " + first;
        return false;
    }
    const std::string& second = words.text[*index + 1];
    double y = 0;
    if (!parseNumber(second, &y)) {
        *error = "bad number \"" + second + "\"";
        return false;
    }
    arg->text = first + " " + second;
    arg->target.point = engine::Vec2(static_cast<float>(x), static_cast<float>(y));
    *index += 2;
    return true;
}

// Reads one argument of the kind at words[*index]; false with a message when it is bad.
bool parseArgument(Kind kind, const std::string& line, const Words& words, size_t* index,
                   std::vector<Argument>* args, std::string* error) {
    Argument arg;
    switch (kind) {
        case Kind::POSITION:
            if (!parsePosition(words, index, &arg, error))
                return false;
            args->push_back(arg);
            return true;
        case Kind::REST:
            // REST takes all the words that are left, so nothing can follow it in a signature.
            arg.text = restOfLine(line, words, *index);
            *index = words.text.size();
            args->push_back(arg);
            return true;
        case Kind::WORDS:
            // Adds one argument for each remaining word, and none when there are none.
            while (*index < words.text.size()) {
                Argument word;
                word.text = words.text[(*index)++];
                args->push_back(word);
            }
            return true;
        default:
            break;
    }
    // The kinds from here on take exactly one word, and parseCommand() has checked that there is
    // one.
    arg.text = words.text[(*index)++];
    if (kind == Kind::INTEGER || kind == Kind::COUNT || kind == Kind::STEPS) {
        long long value = 0;
        long long least = kind == Kind::STEPS ? 1 : 0;
        // INTEGER may be negative; COUNT starts at 0 and STEPS at 1. So "frames -1" is refused
        // with "(at least 0)", while "clock -1" passes.
        if (!parseInteger(arg.text, &value) || (kind != Kind::INTEGER && value < least)) {
            *error = "bad whole number \"" + arg.text + "\"";
            if (kind != Kind::INTEGER)
                *error += " (at least " + std::to_string(least) + ")";
            return false;
        }
        // Numbers are kept as double, which is exact for whole numbers up to 2^53; the text stays
        // in the argument beside it.
        arg.number = static_cast<double>(value);
    } else if (kind == Kind::NUMBER) {
        if (!parseNumber(arg.text, &arg.number) || arg.number < 0) {
            *error = "bad number \"" + arg.text + "\"";
            return false;
        }
    }
    args->push_back(arg);
    return true;
}

bool isOneOf(const std::string& word, std::initializer_list<const char*> choices) {
    for (const char* choice : choices) {
        if (word == choice)
            return true;
    }
    return false;
}

// The checks a command's words need beyond their kinds.
bool checkValues(const Command& command, std::string* error) {
    if (command.name == "setting") {
        const std::string& kind = command.text(1);
        // A missing value counts as empty, which is refused for int and bool and accepted for
        // text.
        const std::string value = command.hasArg(2) ? command.text(2) : "";
        long long integer = 0;
        if (!isOneOf(kind, {"int", "bool", "text"})) {
            *error = "unknown setting kind \"" + kind + "\" (int, bool or text)";
            return false;
        }
        if (kind == "int" && !parseInteger(value, &integer)) {
            *error = "bad whole number \"" + value + "\"";
            return false;
        }
        if (kind == "bool" && !isOneOf(value, {"true", "false"})) {
            *error = "bad boolean \"" + value + "\" (true or false)";
            return false;
        }
    } else if (command.name == "seed") {
        // COUNT has already refused negative seeds, so only the upper bound is left to check. It
        // keeps the runner's cast to 32 bits from losing anything.
        if (command.number(0) > static_cast<double>(MAX_SEED)) {
            *error = "bad seed \"" + command.text(0) + "\" (0 to 4294967295)";
            return false;
        }
    } else if (command.name == "file") {
        // The name is later joined to the writable folder's path, so it must not lead into another
        // folder. The source, argument 1, has no such limit.
        if (!zipper::isPlainFileName(command.text(0))) {
            *error = "\"" + command.text(0) + "\" is not a plain file name";
            return false;
        }
        // The replay's own stored settings are open in the writable folder.
        if (engine::SettingsStore::isStoreFile(command.text(0))) {
            *error = "\"" + command.text(0) + "\" belongs to the stored settings";
            return false;
        }
    } else if (command.name == "dump") {
        if (!isOneOf(command.text(0), {"tree", "settings", "host", "audio", "files"})) {
            *error =
                "unknown dump \"" + command.text(0) + "\" (tree, settings, host, audio or files)";
            return false;
        }
    }
    return true;
}

// Needs at least one word, the command's name. On failure *command may be half filled, and
// parseScript() then drops it.
bool parseCommand(const std::string& line, const Words& words, Command* command,
                  std::string* error) {
    command->name = words.text[0];
    auto found = signatures().find(command->name);
    if (found == signatures().end()) {
        *error = "unknown command \"" + command->name + "\"";
        return false;
    }
    const Signature& signature = found->second;
    // Counts words, not arguments, because a position may use up two of them.
    size_t index = 1;
    for (Kind kind : signature.required) {
        if (index >= words.text.size() && kind != Kind::REST && kind != Kind::WORDS) {
            *error = "missing argument";
            return false;
        }
        if (!parseArgument(kind, line, words, &index, &command->args, error))
            return false;
    }
    for (Kind kind : signature.optional) {
        if (index >= words.text.size())
            break;
        if (!parseArgument(kind, line, words, &index, &command->args, error))
            return false;
    }
    // Words left over are an error: in "tap 10 20 30" the position takes 10 and 20, and 30 is
    // reported.
    if (index < words.text.size()) {
        *error = "unexpected \"" + words.text[index] + "\"";
        return false;
    }
    return checkValues(*command, error);
}

}  // namespace

// Returns the text bare when that is enough, else quoted with the escapes that unescaped() undoes.
// An empty text must be quoted, or it would vanish from the line, and so must one starting with #,
// which could read as a comment.
std::string scriptWord(const std::string& text) {
    bool plain = !text.empty() && text[0] != '#' && text[0] != '"';
    // Read as unsigned, so that the bytes of non-ASCII UTF-8 characters are not negative and do
    // not count as control characters.
    for (unsigned char c : text) {
        if (c <= ' ' || c == '"' || c == '\\' || c == 0x7f)
            plain = false;
    }
    if (plain)
        return text;
    std::string quoted = "\"";
    for (char c : text) {
        switch (c) {
            case '"':
                quoted += "\\\"";
                break;
            case '\\':
                quoted += "\\\\";
                break;
            case '\n':
                quoted += "\\n";
                break;
            case '\r':
                quoted += "\\r";
                break;
            case '\t':
                quoted += "\\t";
                break;
            default:
                quoted += c;
        }
    }
    return quoted + "\"";
}

std::string ScriptError::describe() const {
    std::ostringstream out;
    out << "line " << line << ": " << source << ": " << message;
    return out.str();
}

// Applies the script's own quoting and comment rules to one line, without looking up a command.
// *words is replaced on success and left alone on failure.
bool splitWords(const std::string& line, std::vector<std::string>* words, std::string* error) {
    Words parts;
    if (!split(line, &parts, error))
        return false;
    *words = parts.text;
    return true;
}

// The whole word must be a finite number; *out is written only then.
bool parseNumber(const std::string& word, double* out) {
    if (word.empty())
        return false;
    const char* begin = word.data();
    const char* end = begin + word.size();
    // from_chars takes a minus sign but no plus, so a plus is stepped over first.
    if (*begin == '+')
        ++begin;
    double value = 0;
    auto result = std::from_chars(begin, end, value);
    // The end check refuses trailing characters, as in 12px, and isfinite refuses inf and nan,
    // which from_chars would accept.
    if (result.ec != std::errc() || result.ptr != end || !std::isfinite(value))
        return false;
    *out = value;
    return true;
}

bool parseInteger(const std::string& word, long long* out) {
    if (word.empty())
        return false;
    const char* begin = word.data();
    const char* end = begin + word.size();
    if (*begin == '+')
        ++begin;
    long long value = 0;
    auto result = std::from_chars(begin, end, value);
    // A value too large for 64 bits comes back as an error and is refused, not clipped. 1.5 fails
    // as well, because reading stops at the point.
    if (result.ec != std::errc() || result.ptr != end)
        return false;
    *out = value;
    return true;
}

// Stops at the first bad line and fills *error. Commands from the lines before it are already in
// *commands, so a caller should use the list only on success.
bool parseScript(const std::string& source, std::vector<Command>* commands, ScriptError* error) {
    std::istringstream lines(source);
    std::string line;
    int number = 0;
    while (std::getline(lines, line)) {
        // Blank and comment lines are counted too, so the number matches what an editor shows.
        ++number;
        // getline removes only the newline; this drops the carriage return that a file with
        // Windows line endings leaves behind.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        Words words;
        std::string message;
        Command command;
        command.line = number;
        command.source = trim(line);
        if (!split(line, &words, &message) ||
            (!words.text.empty() && !parseCommand(line, words, &command, &message))) {
            error->line = number;
            error->source = command.source;
            error->message = message;
            return false;
        }
        // A line with no words, being blank or a comment, is valid and adds no command.
        if (!words.text.empty())
            commands->push_back(command);
    }
    return true;
}

}  // namespace runner
