/*
 * Passes a picture's path to the host activity's addImageToGallery method.
 */
#include "kz/ShareHelper.h"

#include "host/Host.h"
#include "host/HostTable.h"

namespace kz {

void ShareHelper::shareToLocal(const std::string& path) {
    host::callStaticVoidMethod(host::HOST_ACTIVITY_CLASS, "addImageToGallery",
                               "(Ljava/lang/String;)V", {path});
}

}  // namespace kz
