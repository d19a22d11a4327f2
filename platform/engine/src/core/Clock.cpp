/*
 * Supplies wall-clock and monotonic time, from the system clocks or, in virtual mode, from two
 * counters moved by hand.
 */
#include "engine/core/Clock.h"

#include <chrono>

namespace engine {

Clock& Clock::getInstance() {
    static Clock* clock = new Clock();
    return *clock;
}

void Clock::setMode(Mode mode) {
    _mode = mode;
}

int64_t Clock::nowMicros() const {
    if (_mode == Mode::VIRTUAL)
        return _virtualMicros;
    using namespace std::chrono;
    return duration_cast<microseconds>(system_clock::now().time_since_epoch()).count();
}

int64_t Clock::nowSeconds() const {
    // Division truncates towards zero, so -1 microsecond takes the second branch: -((1 + 999999) /
    // 1000000) is -1.
    int64_t micros = nowMicros();
    // Floor, so that times before 1970 still round down.
    return micros >= 0 ? micros / 1000000 : -((-micros + 999999) / 1000000);
}

double Clock::monotonicSeconds() const {
    if (_mode == Mode::VIRTUAL)
        return _virtualMonotonic;
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

void Clock::setVirtualMicros(int64_t unixMicros) {
    // The monotonic counter stays put, so intervals measured with it ignore this jump.
    _virtualMicros = unixMicros;
}

void Clock::advance(double seconds) {
    if (seconds <= 0)
        return;
    // Adding 0.5 rounds to the nearest microsecond.
    _virtualMicros += static_cast<int64_t>(seconds * 1e6 + 0.5);
    _virtualMonotonic += seconds;
}

}  // namespace engine
