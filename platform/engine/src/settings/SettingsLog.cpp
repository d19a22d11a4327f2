#include "SettingsLog.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

namespace engine {
namespace settings_log {

namespace {

// The log's layout: a 32-byte header, then frames of a 24-byte header and one page each.
constexpr size_t HEADER_SIZE = 32;
constexpr size_t FRAME_HEADER_SIZE = 24;
constexpr uint32_t MAGIC_LITTLE = 0x377f0682;  // checksums over little-endian words
constexpr uint32_t MAGIC_BIG = 0x377f0683;     // checksums over big-endian words
constexpr uint32_t VERSION = 3007000;

uint32_t bigEndian32(const uint8_t* bytes) {
    return (uint32_t{bytes[0]} << 24) | (uint32_t{bytes[1]} << 16) | (uint32_t{bytes[2]} << 8) |
           uint32_t{bytes[3]};
}

void putBigEndian32(uint8_t* bytes, uint32_t value) {
    bytes[0] = static_cast<uint8_t>(value >> 24);
    bytes[1] = static_cast<uint8_t>(value >> 16);
    bytes[2] = static_cast<uint8_t>(value >> 8);
    bytes[3] = static_cast<uint8_t>(value);
}

struct Checksum {
    uint32_t first = 0;
    uint32_t second = 0;
    bool operator==(const Checksum& other) const {
        return first == other.first && second == other.second;
    }
};

// SQLite's running checksum over pairs of 32-bit words; `size` is a multiple of 8.
Checksum checksum(const uint8_t* bytes, size_t size, bool bigEndianWords, Checksum running) {
    auto word = [bigEndianWords](const uint8_t* at) {
        return bigEndianWords ? bigEndian32(at)
                              : (uint32_t{at[3]} << 24) | (uint32_t{at[2]} << 16) |
                                    (uint32_t{at[1]} << 8) | uint32_t{at[0]};
    };
    for (size_t i = 0; i + 8 <= size; i += 8) {
        running.first += word(bytes + i) + running.second;
        running.second += word(bytes + i + 4) + running.first;
    }
    return running;
}

Checksum storedChecksum(const uint8_t* at) {
    return Checksum{bigEndian32(at), bigEndian32(at + 4)};
}

bool validPageSize(uint32_t size) {
    return size >= 512 && size <= 65536 && (size & (size - 1)) == 0;
}

// Whether the header is sound with this magic number in place of the stored one.
bool headerHolds(std::vector<uint8_t> header, uint32_t magic) {
    putBigEndian32(header.data(), magic);
    putBigEndian32(header.data() + 4, VERSION);
    return validPageSize(bigEndian32(header.data() + 8)) &&
           checksum(header.data(), 24, magic == MAGIC_BIG, {}) == storedChecksum(&header[24]);
}

}  // namespace

Inspection inspect(const std::string& logPath) {
    Inspection found;
    // Only a plain file is read; the store moves anything else aside before.
    std::error_code error;
    if (std::filesystem::symlink_status(logPath, error).type() !=
        std::filesystem::file_type::regular) {
        return found;
    }
    std::ifstream in(logPath, std::ios::binary);
    if (!in) {
        return found;
    }
    const std::vector<uint8_t> log((std::istreambuf_iterator<char>(in)),
                                   std::istreambuf_iterator<char>());
    if (log.empty()) {
        return found;
    }
    if (log.size() < HEADER_SIZE) {
        found.damaged = true;
        found.reason = "it is shorter than its header";
        return found;
    }

    const std::vector<uint8_t> header(log.begin(), log.begin() + HEADER_SIZE);
    const uint32_t magic = bigEndian32(header.data());
    if ((magic != MAGIC_LITTLE && magic != MAGIC_BIG) || bigEndian32(&header[4]) != VERSION ||
        !headerHolds(header, magic)) {
        found.damaged = true;
        found.reason = "its header cannot be read";
        for (uint32_t candidate : {MAGIC_LITTLE, MAGIC_BIG}) {
            if (headerHolds(header, candidate)) {
                std::array<uint8_t, 8> fix{};
                putBigEndian32(fix.data(), candidate);
                putBigEndian32(fix.data() + 4, VERSION);
                found.headerFix = fix;
            }
        }
        if (!found.headerFix) {
            return found;
        }
    }

    // SQLite replays frames while each one carries the header's salts and continues the
    // checksum chain, and stops at the first that does not. Frames after that one are stale
    // leftovers of an earlier round of the log, unless they carry this round's salts: then a
    // frame in the middle was damaged, and a commit behind it is lost.
    const bool bigEndianWords =
        (found.headerFix ? bigEndian32(found.headerFix->data()) : magic) == MAGIC_BIG;
    const size_t frameSize = FRAME_HEADER_SIZE + bigEndian32(&header[8]);
    const uint8_t* salts = &header[16];
    Checksum running = storedChecksum(&header[24]);
    bool chainBroken = false;
    size_t brokenAt = 0;
    for (size_t offset = HEADER_SIZE, frame = 1; offset + frameSize <= log.size();
         offset += frameSize, ++frame) {
        const uint8_t* at = &log[offset];
        const bool ours = std::equal(salts, salts + 8, at + 8);
        if (!chainBroken) {
            Checksum next = checksum(at, 8, bigEndianWords, running);
            next = checksum(at + FRAME_HEADER_SIZE, frameSize - FRAME_HEADER_SIZE, bigEndianWords,
                            next);
            if (ours && next == storedChecksum(at + 16)) {
                running = next;
                continue;
            }
            chainBroken = true;
            brokenAt = frame;
            // The first frame is written with the header. Unless it is a leftover of the
            // round before (SQLite counts the first salt up by one at each new round), frames
            // that never check are damage, and every set they held is lost.
            if (frame == 1 && bigEndian32(at + 8) != bigEndian32(salts) - 1) {
                found.damaged = true;
                found.framesLost = true;
                found.reason = found.headerFix ? "its header and frame 1 cannot be read"
                                               : "frame 1 cannot be read";
                return found;
            }
        } else if (ours && bigEndian32(at + 4) != 0) {
            found.damaged = true;
            found.framesLost = true;
            found.reason = (found.headerFix ? "its header and frame " : "frame ") +
                           std::to_string(brokenAt) + " cannot be read";
            return found;
        }
    }
    return found;
}

bool applyHeaderFix(const std::string& logPath, const std::array<uint8_t, 8>& fix) {
    std::FILE* file = std::fopen(logPath.c_str(), "r+b");
    if (file == nullptr) {
        return false;
    }
    const bool written = std::fwrite(fix.data(), 1, fix.size(), file) == fix.size();
    return std::fclose(file) == 0 && written;
}

}  // namespace settings_log
}  // namespace engine
