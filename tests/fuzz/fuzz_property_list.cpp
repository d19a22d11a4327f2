// Property lists are the game tables and frame lists: XML read from files.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/files/PropertyList.h"

#include "FuzzSupport.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::silenceLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const engine::Value value = engine::PropertyList::readString(fuzz::text(data, size), "fuzz");
    // Whatever was read must write out as a document that reads back to the same text.
    const std::string once = engine::PropertyList::toXml(value);
    const std::string twice =
        engine::PropertyList::toXml(engine::PropertyList::readString(once, "fuzz"));
    if (once != twice) {
        std::abort();
    }
    return 0;
}
