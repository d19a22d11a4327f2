// Texture containers arrive as files in the resources; a damaged one must fail cleanly.
#include <cairo.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "engine/Image.h"
#include "engine/TextureContainer.h"

#include "FuzzSupport.h"

namespace {

// The corpus's containers are sealed with this key (tests/fuzz/corpus/texture_container).
const engine::TextureContainer::Key kKey = {0x1a2b3c4du, 0x5e6f7081u, 0x92a3b4c5u, 0xd6e7f809u};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::silenceLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::vector<uint8_t> container(data, data + size);
    const std::vector<uint8_t> png = engine::TextureContainer::decode(container, kKey, "fuzz");
    if (png.empty()) {
        return 0;
    }
    if (!engine::png::hasSignature(png.data(), png.size())) {
        std::abort();  // decode promises PNG bytes or nothing
    }
    // The loader hands what comes out straight to the image decoder.
    if (cairo_surface_t* surface = engine::png::decode(png.data(), png.size())) {
        cairo_surface_destroy(surface);
    }
    return 0;
}
