// The news body comes from the network. Raw bytes exercise the cipher's rejection; the same
// bytes sealed first reach the JSON handling behind it.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "kz/DateLayer.h"
#include "kz/GameData.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::silenceLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string body = fuzz::text(data, size);
    kz::DateLayer::parseNews(body);
    kz::DateLayer::parseNews(kz::GameData::encrypt(body));
    return 0;
}
