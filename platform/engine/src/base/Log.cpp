/*
 * Formats a message into one string and hands it to the installed sink, or to stderr with a
 * newline if there is none. A single mutex guards both the sink and the output, so lines from
 * different threads do not mix; formatting happens before it is taken.
 */
#include "engine/base/Log.h"

#include <cstdarg>
#include <cstdio>
#include <mutex>

namespace engine {
namespace {

// Worker threads (HTTP, downloads) log too.
std::mutex& logMutex() {
    static std::mutex* mutex = new std::mutex();
    return *mutex;
}

LogSink& currentSink() {
    static LogSink* sink = new LogSink();
    return *sink;
}

std::string formatLine(const char* format, va_list args) {
    // Measuring consumes a va_list, so the first pass works on a copy and leaves args for the
    // second.
    va_list copy;
    va_copy(copy, args);
    int length = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    if (length <= 0)
        return std::string();
    // The extra byte holds the terminator vsnprintf writes; the resize below drops it.
    std::string text(static_cast<size_t>(length) + 1, '\0');
    std::vsnprintf(&text[0], text.size(), format, args);
    text.resize(static_cast<size_t>(length));
    return text;
}

void emit(const std::string& line) {
    // The lock is held while the sink runs and is not recursive, so a sink must not call log or
    // setLogSink.
    std::lock_guard<std::mutex> lock(logMutex());
    LogSink& sink = currentSink();
    if (sink) {
        sink(line);
        return;
    }
    std::fputs(line.c_str(), stderr);
    std::fputc('\n', stderr);
}

}  // namespace

void log(const char* format, ...) {
    va_list args;
    va_start(args, format);
    std::string line = formatLine(format, args);
    va_end(args);
    emit(line);
}

void logTagged(const char* tag, const char* format, ...) {
    va_list args;
    va_start(args, format);
    std::string text = formatLine(format, args);
    va_end(args);
    emit(std::string(tag ? tag : "") + ": " + text);
}

void setLogSink(LogSink sink) {
    std::lock_guard<std::mutex> lock(logMutex());
    currentSink() = std::move(sink);
}

}  // namespace engine
