#pragma once

#include <functional>
#include <string>

namespace engine {

// One line to the device log (stderr). Never throws.
void log(const char* format, ...) __attribute__((format(printf, 1, 2)));
// The line under a tag, as the device log shows tagged lines ("TAG: text").
void logTagged(const char* tag, const char* format, ...) __attribute__((format(printf, 2, 3)));

// Tests observe the log through a sink; an empty sink restores stderr.
using LogSink = std::function<void(const std::string& line)>;
void setLogSink(LogSink sink);

}  // namespace engine
