#pragma once

#include <string>

namespace runner {

// Renders the running scene, as it stands now, into a PNG of the director's frame size; false
// with a message when there is no scene or the file cannot be written.
bool writeScreenshot(const std::string& path, std::string* error);

}  // namespace runner
