#pragma once

#include <string>

namespace runner {

// {"KEY": {"kind": "int"|"bool"|"text", "value": V}, ...} for every stored setting.
std::string dumpSettings();
// [{"class", "method", "signature", "args"}, ..., {"callback", "args"}, ...] in order.
std::string dumpHost();
// {"music": {"file", "playing", "paused", "loop"}, "effects": [...]} of the silent backend.
std::string dumpAudio();
// {"relative/path": size, ...} for every file below the writable folder.
std::string dumpFiles();

}  // namespace runner
