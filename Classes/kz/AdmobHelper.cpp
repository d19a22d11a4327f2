#include "kz/AdmobHelper.h"

#include "host/Host.h"
#include "host/HostTable.h"

namespace kz {

void AdmobHelper::showAd() {
    host::callStaticVoidMethod(host::HOST_ACTIVITY_CLASS, "showAd", "()V");
}

}  // namespace kz
