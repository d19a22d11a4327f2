// The news reply's header lines come from the network; the server clock is read from its
// "Date:" line.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "kz/GameData.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::silenceLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string headers = fuzz::text(data, size);
    kz::GameData::getHttpHeaderDate(headers);
    kz::GameData::getInstance()->parseHttpHeader(headers);
    return 0;
}
