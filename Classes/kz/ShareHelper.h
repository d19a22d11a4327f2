#pragma once

#include <string>

namespace kz {

class ShareHelper {
public:
    // Hands a picture file to the device gallery.
    static void shareToLocal(const std::string& path);
};

}  // namespace kz
