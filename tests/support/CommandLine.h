#pragma once

#include <string>
#include <utility>
#include <vector>

// A program's command line as main() gets it: argv[0] the program, then the words.
class CommandLine {
public:
    CommandLine(const std::string& program, std::vector<std::string> words)
        : _words(std::move(words)) {
        _words.insert(_words.begin(), program);
        for (std::string& word : _words)
            _argv.push_back(word.data());
    }
    CommandLine(const CommandLine&) = delete;
    CommandLine& operator=(const CommandLine&) = delete;

    int argc() const { return static_cast<int>(_argv.size()); }
    char** argv() { return _argv.data(); }

private:
    std::vector<std::string> _words;
    std::vector<char*> _argv;
};
