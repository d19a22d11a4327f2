/*
 * Checks the arguments against two sets of names and keeps the accepted ones in a map, which the
 * lookups then read. A flag is stored with an empty value, so being in the map is what counts as
 * given. parse empties the map first and must run before the lookups; when it fails, the map still
 * holds the options read before the bad argument.
 */
#include "common/CommandLine.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>

namespace servers {

bool CommandLine::parse(int argc, const char* const* argv, const std::set<std::string>& valued,
                        const std::set<std::string>& flags, std::string* error) {
    _values.clear();
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        std::string name = arg.rfind("--", 0) == 0 ? arg.substr(2) : "";
        bool takesValue = valued.count(name) > 0;
        if (!takesValue && flags.count(name) == 0) {
            *error = "unknown argument " + arg;
            return false;
        }
        if (_values.count(name) > 0) {
            *error = arg + " given twice";
            return false;
        }
        if (!takesValue) {
            _values[name] = "";
            continue;
        }
        if (i + 1 >= argc) {
            *error = arg + " needs a value";
            return false;
        }
        // The next argument is taken as it stands, even if it starts with a dash, so "--days -3"
        // stores "-3".
        _values[name] = argv[++i];
    }
    return true;
}

std::string CommandLine::value(const std::string& name, const std::string& fallback) const {
    auto found = _values.find(name);
    return found == _values.end() ? fallback : found->second;
}

bool CommandLine::integer(const std::string& name, long min, long max, long fallback, long* out,
                          std::string* error) const {
    auto found = _values.find(name);
    // The fallback is handed back without a check against min and max.
    if (found == _values.end()) {
        *out = fallback;
        return true;
    }
    long number = 0;
    if (!parseInteger(found->second, &number) || number < min || number > max) {
        *error = "--" + name + " needs a whole number from " + std::to_string(min) + " to " +
                 std::to_string(max) + ", not \"" + found->second + "\"";
        return false;
    }
    *out = number;
    return true;
}

int usageError(const char* program, const char* usage, const std::string& message) {
    std::fprintf(stderr, "%s: %s\n%s", program, message.c_str(), usage);
    return 2;
}

bool parseInteger(const std::string& text, long* out) {
    if (text.empty())
        return false;
    size_t digits = text[0] == '+' || text[0] == '-' ? 1 : 0;
    // A lone "-" has size 1 and digits 1, so it fails here.
    if (text.size() == digits || text.find_first_not_of("0123456789", digits) != std::string::npos)
        return false;
    // strtol reports overflow through errno and leaves it alone on success, so an old ERANGE would
    // reject a good number.
    errno = 0;
    long number = std::strtol(text.c_str(), nullptr, 10);
    if (errno == ERANGE)
        return false;
    *out = number;
    return true;
}

}  // namespace servers
