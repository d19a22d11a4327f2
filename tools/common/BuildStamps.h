#pragma once

// What the generators keep between runs so that a later run makes only what changed: a
// manifest of the files written and, beside it, a stamp (fingerprint) of each output.

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <system_error>

namespace buildstamps {

inline uint64_t fnv(const std::string& text, uint64_t hash = 1469598103934665603ull) {
    for (unsigned char c : text) {
        hash ^= c;
        hash *= 1099511628211ull;
    }
    return hash;
}

inline std::string fileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The running program's own bytes: a rebuilt generator makes everything again.
inline uint64_t generatorFingerprint() {
    return fnv(fileBytes("/proc/self/exe"));
}

inline std::string stampOf(uint64_t base, const std::string& text) {
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(fnv(text, base)));
    return hex;
}

// Each line "STAMP NAME", by name.
inline std::map<std::string, std::string> readStamps(const std::string& path) {
    std::map<std::string, std::string> stamps;
    std::ifstream in(path);
    std::string stamp, name;
    while (in >> stamp >> name)
        stamps[name] = stamp;
    return stamps;
}

// One file, relative to the output root, per line.
inline std::set<std::string> readManifest(const std::string& path) {
    std::set<std::string> files;
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty())
            files.insert(line);
    }
    return files;
}

// Removes the files of the previous manifest that this run no longer made.
inline void removeStale(const std::string& root, const std::set<std::string>& before,
                        const std::set<std::string>& now) {
    for (const std::string& file : before) {
        if (now.count(file) == 0) {
            std::error_code ignored;
            std::filesystem::remove(std::filesystem::path(root) / file, ignored);
        }
    }
}

}  // namespace buildstamps
