#pragma once

#include <ctime>
#include <string>

namespace servers {

// The HTTP date of Unix seconds, "Tue, 03 Feb 2026 04:05:06 GMT": always UTC and English,
// whatever the process's locale.
std::string httpDate(std::time_t seconds);

}  // namespace servers
