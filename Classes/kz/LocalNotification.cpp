/*
 * Passes notification requests on to static methods of the host activity class, keeping no record
 * of them here.
 */
#include "kz/LocalNotification.h"

#include "host/Host.h"
#include "host/HostTable.h"

namespace kz {

void LocalNotification::show(const std::string& text, int delaySeconds, int id) {
    // Both numbers are ints, so swapping them would still fit the signature.
    host::callStaticVoidMethod(host::HOST_ACTIVITY_CLASS, "showLocalNotification",
                               "(Ljava/lang/String;II)V", {text, delaySeconds, id});
}

void LocalNotification::cancel(int id) {
    host::callStaticVoidMethod(host::HOST_ACTIVITY_CLASS, "cancelLocalNotification", "(I)V", {id});
}

}  // namespace kz
