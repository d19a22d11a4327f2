// The text cipher reads the news body and stored values: any text must decrypt cleanly.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "FuzzSupport.h"
#include "kz/GameData.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::silenceLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string input = fuzz::text(data, size);
    kz::GameData::decrypt(input);
    // A text ends at its first zero byte; anything before one must survive the round trip.
    const std::string plain = input.substr(0, input.find('\0'));
    if (kz::GameData::decrypt(kz::GameData::encrypt(plain)) != plain) {
        std::abort();
    }
    return 0;
}
