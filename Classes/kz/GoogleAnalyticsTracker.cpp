/*
 * Hands screen names and events to static Java methods of the host activity class; each signature
 * string must agree with the method there and with the argument list beside it.
 */
#include "kz/GoogleAnalyticsTracker.h"

#include "host/Host.h"
#include "host/HostTable.h"

namespace kz {

void GoogleAnalyticsTracker::sendScreen(const std::string& name) {
    host::callStaticVoidMethod(host::HOST_ACTIVITY_CLASS, "sendScreen", "(Ljava/lang/String;)V",
                               {name});
}

void GoogleAnalyticsTracker::sendEvent(const std::string& category, const std::string& action,
                                       const std::string& label) {
    // The three strings fill the signature in the order category, action, label.
    host::callStaticVoidMethod(host::HOST_ACTIVITY_CLASS, "sendEvent",
                               "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V",
                               {category, action, label});
}

}  // namespace kz
