#pragma once

#include <string>

namespace kz {

// Analytics of the host application: screen names and events.
class GoogleAnalyticsTracker {
public:
    static void sendScreen(const std::string& name);
    static void sendEvent(const std::string& category, const std::string& action,
                          const std::string& label);
};

}  // namespace kz
