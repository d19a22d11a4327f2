#pragma once

#include <cstdint>
#include <string>

namespace engine {

// What a reset puts the clock, the shared random source and the device at.
struct TestResetState {
    int64_t unixSeconds = 0;
    uint32_t seed = 0;
    std::string localeText;
};

// Every process-wide object of the engine as a new process has it (whatever a test changed):
// no scenes, timers, actions, listeners, cached assets, sounds, text input or stored settings;
// search paths, TLS and time-outs, the texture key and the log sink as the process started
// with them (as this call first found them); the clock virtual at `state`. Transfers in flight
// are the caller's to settle first: their answers would land after the reset.
void resetForTests(const TestResetState& state);

}  // namespace engine
