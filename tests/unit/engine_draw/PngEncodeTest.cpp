// The engine's PNG writer (screenshots, saved pictures) gives the pixels cairo's own writer
// gives, and the same bytes for the same picture every time.
#include <cairo.h>

#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

#include "engine/render/Image.h"

using namespace engine;

namespace {

// The closure is the byte vector that cairoPng passes in. Cairo may hand over the PNG in several
// pieces, so each is appended, and the success status tells it to carry on.
cairo_status_t appendBytes(void* closure, const unsigned char* data, unsigned int length) {
    auto* out = static_cast<std::vector<uint8_t>*>(closure);
    out->insert(out->end(), data, data + length);
    return CAIRO_STATUS_SUCCESS;
}

// An odd-sized picture with every alpha from clear to opaque over a gradient of colours.
cairo_surface_t* gradient(cairo_format_t format, int width, int height) {
    cairo_surface_t* surface = cairo_image_surface_create(format, width, height);
    unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    for (int y = 0; y < height; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(data + y * stride);
        for (int x = 0; x < width; ++x) {
            // Alpha climbs from 0 in the first column to 255 in the last: at width 37, column 18
            // gets 18 * 255 / 36 = 127. The division needs a width of at least 2 for ARGB32.
            const uint32_t a = format == CAIRO_FORMAT_RGB24 ? 255 : uint32_t(x * 255 / (width - 1));
            // Scaling by alpha keeps a channel from exceeding it, as cairo's ARGB32 requires: 200
            // at alpha 127 becomes 99.
            auto channel = [a](uint32_t c) { return c * a / 255; };  // premultiplied
            row[x] = (a << 24) | (channel(uint32_t(y * 7) & 0xff) << 16) |
                     (channel(uint32_t(x * 13 + y) & 0xff) << 8) | channel(uint32_t(x ^ y) & 0xff);
        }
    }
    // The pixels were written directly into memory, so cairo must be told before it reads the
    // surface again.
    cairo_surface_mark_dirty(surface);
    return surface;
}

std::vector<uint8_t> cairoPng(cairo_surface_t* surface) {
    std::vector<uint8_t> bytes;
    cairo_surface_write_to_png_stream(surface, appendBytes, &bytes);
    return bytes;
}

}  // namespace

TEST(PngEncodeTest, GivesCairosPixelsAndTheSameBytesEachTime) {
    for (cairo_format_t format : {CAIRO_FORMAT_ARGB32, CAIRO_FORMAT_RGB24}) {
        SCOPED_TRACE(format == CAIRO_FORMAT_ARGB32 ? "ARGB32" : "RGB24");
        cairo_surface_t* surface = gradient(format, 37, 23);
        const std::vector<uint8_t> bytes = png::encode(surface);
        ASSERT_FALSE(bytes.empty());
        EXPECT_EQ(png::encode(surface), bytes);

        RefPtr<Image> ours(Image::createWithPngData(bytes));
        RefPtr<Image> cairos(Image::createWithPngData(cairoPng(surface)));
        ASSERT_TRUE(ours && cairos);
        EXPECT_EQ(ours->getWidth(), 37);
        EXPECT_EQ(ours->getHeight(), 23);
        // Decoded pixels are compared, not file bytes, because two correct PNG writers may
        // compress the same picture differently.
        EXPECT_EQ(ours->getData(), cairos->getData());
        cairo_surface_destroy(surface);
    }
}

TEST(PngEncodeTest, ASurfaceThatFailedGivesNoBytes) {
    // A negative width makes cairo return a surface in an error state rather than null, so this
    // case differs from the nullptr one below.
    cairo_surface_t* broken = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, -1, 5);
    EXPECT_TRUE(png::encode(broken).empty());
    EXPECT_TRUE(png::encode(nullptr).empty());
    cairo_surface_destroy(broken);
}
