#pragma once

#include <stdexcept>
#include <string>

#include "engine/base/Log.h"
#include "engine/base/Value.h"

#include "Config/BuildSettings.h"

// Shared constants: every unit that includes this header gets its own copies.

// The data-transfer API base address; both names hold the same value.
static const std::string API_BASE_URL = SPRIG_TRANSFER_BASE_URL;
static const std::string DATA_TRANSFER_API_BASE_URL = SPRIG_TRANSFER_BASE_URL;

// Folder of the backup files, below the writable folder and the data-transfer base.
static const std::string BACKUP_DIRECTORY = "/backups/";

// Tag of the device-log lines written by a failed checked lookup.
static const char* const KZ_ASSERT_LOG_TAG = "engine_assert";

namespace kzconfig {

// The failure line names the header's place in the device build, so crash reports from
// every build read the same.
constexpr const char* ASSERT_SOURCE = "jni/../../../Classes/Config.h";
constexpr int MAP_AT_LINE = 14;
constexpr int VECTOR_AT_LINE = 15;

[[noreturn]] inline void failLookup(const char* function, int line, const std::string& what) {
    engine::logTagged(KZ_ASSERT_LOG_TAG, "%s function:%s line:%d", ASSERT_SOURCE, function, line);
    throw std::out_of_range(what);
}

}  // namespace kzconfig

// The value under `key`; a missing key is fatal (the exception is never caught).
inline const engine::Value& KZMapAt(const engine::ValueMap& map, const std::string& key) {
    auto it = map.find(key);
    if (it == map.end()) {
        kzconfig::failLookup("KZMapAt", kzconfig::MAP_AT_LINE, "KZMapAt: no key " + key);
    }
    return it->second;
}

// The element at `index`; an index outside the vector is fatal.
inline const engine::Value& KZVectorAt(const engine::ValueVector& vector, int index) {
    if (index < 0 || static_cast<size_t>(index) >= vector.size()) {
        kzconfig::failLookup("KZVectorAt", kzconfig::VECTOR_AT_LINE,
                             "KZVectorAt: no index " + std::to_string(index));
    }
    return vector[static_cast<size_t>(index)];
}
