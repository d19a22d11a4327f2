#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/base/Log.h"

namespace fuzz {

// Damaged input is expected to log; the lines would drown the fuzzer's own report.
inline void silenceLog() {
    engine::setLogSink([](const std::string&) {});
}

inline std::string text(const uint8_t* data, size_t size) {
    return std::string(reinterpret_cast<const char*>(data), size);
}

}  // namespace fuzz
