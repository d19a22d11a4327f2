/*
 * Hands the engine's log a sink that appends to a vector tests can search, and passes a null sink
 * on destruction.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/base/Log.h"

// Collects the log lines written while it lives.
class LogCapture {
public:
    LogCapture() {
        engine::setLogSink([this](const std::string& line) { _lines.push_back(line); });
    }
    ~LogCapture() { engine::setLogSink(nullptr); }
    // The sink captured this object's address, so the object must stay where it was built;
    // declaring these also suppresses moves.
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<std::string>& lines() const { return _lines; }
    void clear() { _lines.clear(); }
    // Case-sensitive and per entry: text spanning two entries is not found.
    bool contains(const std::string& text) const {
        for (const auto& line : _lines) {
            if (line.find(text) != std::string::npos)
                return true;
        }
        return false;
    }

private:
    std::vector<std::string> _lines;
};
