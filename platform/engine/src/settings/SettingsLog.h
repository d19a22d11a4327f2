#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace engine {
namespace settings_log {

// What a look at the store's write-ahead log ("<file>-wal") found, before SQLite opens it.
// SQLite itself drops a log it cannot read without a word, and with it every set since the
// last checkpoint; this look tells the store so it can say so and keep a copy.
struct Inspection {
    // Committed sets in the log that SQLite would not replay.
    bool damaged = false;
    std::string reason;
    // The first eight bytes of a header whose only fault is there (its checksum still
    // matches once they are put back): written back, the whole log replays again.
    std::optional<std::array<uint8_t, 8>> headerFix;
    // A frame in the middle is damaged: the commits behind it are lost even once mended.
    bool framesLost = false;
};

// A missing or empty log is sound.
Inspection inspect(const std::string& logPath);

// Writes the header fix into the log in place.
bool applyHeaderFix(const std::string& logPath, const std::array<uint8_t, 8>& fix);

}  // namespace settings_log
}  // namespace engine
