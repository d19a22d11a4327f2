#pragma once

#include <map>
#include <set>
#include <string>

namespace servers {

// A server's command line: options "--name value" and flags "--name", each at most once.
class CommandLine {
public:
    // `valued` names the options that take a value, `flags` those that do not. False, with
    // the reason in `error`, on an unknown name, a missing value or a repeated option.
    bool parse(int argc, const char* const* argv, const std::set<std::string>& valued,
               const std::set<std::string>& flags, std::string* error);

    bool has(const std::string& name) const { return _values.count(name) > 0; }
    std::string value(const std::string& name, const std::string& fallback = "") const;
    // The option as a whole decimal number in [min, max]; `fallback` when it is absent.
    bool integer(const std::string& name, long min, long max, long fallback, long* out,
                 std::string* error) const;

private:
    std::map<std::string, std::string> _values;
};

// Writes "program: message" and the usage text to standard error; the exit code for a bad
// command line (2).
int usageError(const char* program, const char* usage, const std::string& message);

// The whole text as a decimal number (an optional sign, then digits only).
bool parseInteger(const std::string& text, long* out);

}  // namespace servers
