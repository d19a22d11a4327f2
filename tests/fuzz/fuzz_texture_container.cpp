// Texture containers arrive as files in the resources; a damaged one must fail cleanly.
#include <cairo.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "engine/render/TextureContainer.h"

#include "FuzzSupport.h"

namespace {

// The corpus's containers are sealed with this key (tests/fuzz/corpus/texture_container).
const engine::TextureContainer::Key KEY = {0x1a2b3c4du, 0x5e6f7081u, 0x92a3b4c5u, 0xd6e7f809u};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::silenceLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::vector<uint8_t> container(data, data + size);
    cairo_surface_t* surface = engine::TextureContainer::decode(container, KEY, "fuzz");
    if (!surface) {
        return 0;
    }
    // decode promises a whole ARGB32 picture of the header's size or nothing.
    const uint32_t width =
        uint32_t(data[8]) << 24 | uint32_t(data[9]) << 16 | uint32_t(data[10]) << 8 | data[11];
    const uint32_t height =
        uint32_t(data[12]) << 24 | uint32_t(data[13]) << 16 | uint32_t(data[14]) << 8 | data[15];
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS ||
        cairo_image_surface_get_format(surface) != CAIRO_FORMAT_ARGB32 ||
        uint32_t(cairo_image_surface_get_width(surface)) != width ||
        uint32_t(cairo_image_surface_get_height(surface)) != height) {
        std::abort();
    }
    // Every pixel is readable.
    cairo_surface_flush(surface);
    const unsigned char* pixels = cairo_image_surface_get_data(surface);
    unsigned sum = 0;
    for (size_t i = 0; i < size_t(width) * height * 4; ++i) {
        sum += pixels[i];
    }
    cairo_surface_destroy(surface);
    static volatile unsigned sink;
    sink = sum;
    return 0;
}
