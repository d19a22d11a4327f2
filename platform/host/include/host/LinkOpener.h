#pragma once

#include <string>

namespace host {

// Only plain web addresses go to the system: "http://" or "https://" followed by printable
// characters, nothing that a program could read as an option or a second argument.
bool isWebAddress(const std::string& url);

// The full path of an executable named `program` on PATH; empty when there is none.
std::string findOnPath(const std::string& program);

// Starts `program` (a full path) with the one argument `argument`, never through a shell,
// and reaps it in the background. False when it could not be started.
bool spawnWithArgument(const std::string& program, const std::string& argument);

}  // namespace host
