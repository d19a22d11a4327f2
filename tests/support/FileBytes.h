#pragma once

#include <fstream>
#include <sstream>
#include <string>

// Whole files as bytes: what a test puts where a server or a transfer reads, and reads back
// what one wrote.
namespace sprigtest {

// Empty when the file cannot be read.
inline std::string readFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
}

inline void writeFile(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

}  // namespace sprigtest
