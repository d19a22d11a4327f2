#pragma once

#include <string>

namespace kz {

// Local notifications scheduled by the host application.
class LocalNotification {
public:
    // Shows `text` `delaySeconds` from now under `id`.
    static void show(const std::string& text, int delaySeconds, int id);
    static void cancel(int id);
};

}  // namespace kz
