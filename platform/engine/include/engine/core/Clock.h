#pragma once

#include <cstdint>

namespace engine {

// The one source of time. The desktop follows the system clock; the runner and the tests
// use the virtual clock, which moves with simulated frames and can be set.
class Clock {
public:
    enum class Mode { SYSTEM, VIRTUAL };
    static Clock& getInstance();

    void setMode(Mode mode);
    Mode getMode() const { return _mode; }

    // Device time in whole Unix seconds.
    int64_t nowSeconds() const;
    // Device time in Unix microseconds.
    int64_t nowMicros() const;
    // A monotonic clock in seconds for frame timing (virtual: follows the virtual time).
    double monotonicSeconds() const;

    // Virtual mode only: set the device time, or move it forward.
    void setVirtualMicros(int64_t unixMicros);
    void setVirtualSeconds(int64_t unixSeconds) { setVirtualMicros(unixSeconds * 1000000); }
    void advance(double seconds);

private:
    Clock() = default;
    Mode _mode = Mode::SYSTEM;
    int64_t _virtualMicros = 1767225600LL * 1000000;  // 2026-01-01 00:00:00 UTC
    double _virtualMonotonic = 0;
};

}  // namespace engine
