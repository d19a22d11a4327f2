/*
 * Converts pictures between cairo surfaces, PNG bytes and a plain array of 8-bit RGBA. Cairo keeps
 * colour premultiplied by alpha while Image and PNG keep it straight, so each crossing multiplies
 * or divides by alpha. Loading goes from PNG bytes through a cairo surface into the image's own
 * array; saving builds a temporary surface from that array and encodes it. Cairo does the
 * decoding, while the two common surface formats are encoded with libpng directly. Failure shows
 * as a null pointer, false or an empty vector.
 */
#include "engine/render/Image.h"

#include <cairo.h>
#include <png.h>

#include <algorithm>
#include <cstring>

#include "engine/files/FileUtils.h"

namespace engine {

namespace png {

namespace {

constexpr uint8_t SIGNATURE[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};

// Cursor over bytes owned by the caller; offset never exceeds length, which keeps the subtraction
// in readBytes() from wrapping.
struct Reader {
    const uint8_t* data;
    size_t length;
    size_t offset;
};

cairo_status_t readBytes(void* closure, unsigned char* out, unsigned int length) {
    auto* reader = static_cast<Reader*>(closure);
    // A request for more than remains copies nothing and fails, so data cut short makes decode()
    // return null.
    if (reader->length - reader->offset < length) {
        return CAIRO_STATUS_READ_ERROR;
    }
    std::memcpy(out, reader->data + reader->offset, length);
    reader->offset += length;
    return CAIRO_STATUS_SUCCESS;
}

cairo_status_t writeBytes(void* closure, const unsigned char* data, unsigned int length) {
    auto* out = static_cast<std::vector<uint8_t>*>(closure);
    out->insert(out->end(), data, data + length);
    return CAIRO_STATUS_SUCCESS;
}

}  // namespace

bool hasSignature(const uint8_t* data, size_t length) {
    return data && length >= sizeof(SIGNATURE) &&
           std::memcmp(data, SIGNATURE, sizeof(SIGNATURE)) == 0;
}

bool declaredSize(const uint8_t* data, size_t length, uint32_t* width, uint32_t* height) {
    // The signature, then the first chunk, which is always the header: its length, "IHDR",
    // the width and the height, big-endian.
    constexpr size_t HEADER_END = sizeof(SIGNATURE) + 16;
    if (!hasSignature(data, length) || length < HEADER_END ||
        std::memcmp(data + sizeof(SIGNATURE) + 4, "IHDR", 4) != 0) {
        return false;
    }
    // Offsets count from the start of the data: the width is at 16 and the height at 20, so 24
    // bytes are enough. Bytes 00 00 01 00 give 256. Widening before the shift matters, since a
    // byte of 0x80 or more shifted by 24 would overflow int.
    auto word = [data](size_t at) {
        return (uint32_t{data[at]} << 24) | (uint32_t{data[at + 1]} << 16) |
               (uint32_t{data[at + 2]} << 8) | uint32_t{data[at + 3]};
    };
    *width = word(sizeof(SIGNATURE) + 8);
    *height = word(sizeof(SIGNATURE) + 12);
    return true;
}

cairo_surface_t* decode(const uint8_t* data, size_t length) {
    if (!hasSignature(data, length)) {
        return nullptr;
    }
    Reader reader{data, length, 0};
    cairo_surface_t* surface = cairo_image_surface_create_from_png_stream(readBytes, &reader);
    // Cairo reports failure through a surface in an error state instead of null, and that one
    // still has to be released. On success the caller owns the surface.
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(surface);
        return nullptr;
    }
    return surface;
}

namespace {

// Straight colour from premultiplied, rounded as cairo's own PNG writer rounds it.
uint8_t straight(uint32_t channel, uint32_t alpha) {
    // The channel must not exceed alpha, as holds for premultiplied colour. Half of alpha is added
    // to round to nearest: channel 64 at alpha 128 gives (16320 + 64) / 128 = 128. Zero alpha has
    // no colour to recover and would divide by zero.
    return alpha == 0 ? 0 : uint8_t((channel * 255 + alpha / 2) / alpha);
}

void appendPng(png_structp writer, png_bytep data, png_size_t length) {
    auto* out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(writer));
    out->insert(out->end(), data, data + length);
}

// With a null flush function libpng would fall back on its own, which treats the io pointer as a
// FILE; here it is a vector.
void noFlush(png_structp) {}

// Rows of 8-bit RGBA (or RGB for an opaque surface), the surface's pixels as cairo's writer
// gives them.
std::vector<uint8_t> rowsOf(cairo_surface_t* surface, bool alpha) {
    const int width = cairo_image_surface_get_width(surface);
    const int height = cairo_image_surface_get_height(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    std::vector<uint8_t> rows(size_t(width) * height * (alpha ? 4 : 3));
    uint8_t* out = rows.data();
    for (int y = 0; y < height; ++y) {
        // The stride is in bytes and may exceed four times the width, so rows are located by it
        // while the output is packed without gaps.
        const auto* row = reinterpret_cast<const uint32_t*>(data + size_t(y) * stride);
        for (int x = 0; x < width; ++x) {
            const uint32_t p = row[x];
            if (!alpha) {
                *out++ = uint8_t(p >> 16);
                *out++ = uint8_t(p >> 8);
                *out++ = uint8_t(p);
                continue;
            }
            const uint32_t a = p >> 24;
            // At full alpha the division gives back the same channel, so this shortcut changes
            // speed only.
            if (a == 255) {
                *out++ = uint8_t(p >> 16);
                *out++ = uint8_t(p >> 8);
                *out++ = uint8_t(p);
                *out++ = 255;
                continue;
            }
            *out++ = straight((p >> 16) & 0xff, a);
            *out++ = straight((p >> 8) & 0xff, a);
            *out++ = straight(p & 0xff, a);
            *out++ = uint8_t(a);
        }
    }
    return rows;
}

// Screenshots and saved pictures are written often and read rarely: the fastest deflate level
// and no row filter (the smallest and quickest on screens of flat colour), both fixed, so the
// same pixels always give the same bytes.
constexpr int ENCODE_LEVEL = 1;

bool encodeRows(const std::vector<uint8_t>& rows, int width, int height, bool alpha,
                std::vector<uint8_t>* out) {
    png_structp writer = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = writer ? png_create_info_struct(writer) : nullptr;
    if (!info) {
        png_destroy_write_struct(&writer, nullptr);
        return false;
    }
    // Built before setjmp: a later error jumps back there, and a jump must not skip the destructor
    // of an object created in between.
    std::vector<png_bytep> pointers(static_cast<size_t>(height));
    const size_t rowBytes = size_t(width) * (alpha ? 4 : 3);
    for (int y = 0; y < height; ++y) {
        pointers[size_t(y)] = const_cast<png_bytep>(rows.data() + size_t(y) * rowBytes);
    }
    // libpng reports errors by jumping here, so a failure in the calls below releases both structs
    // and returns false. Bytes already appended stay in out; encode() clears them.
    if (setjmp(png_jmpbuf(writer))) {
        png_destroy_write_struct(&writer, &info);
        return false;
    }
    png_set_write_fn(writer, out, appendPng, noFlush);
    png_set_compression_level(writer, ENCODE_LEVEL);
    png_set_filter(writer, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
    png_set_IHDR(writer, info, png_uint_32(width), png_uint_32(height), 8,
                 alpha ? PNG_COLOR_TYPE_RGB_ALPHA : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_BASE, PNG_FILTER_TYPE_BASE);
    png_write_info(writer, info);
    png_write_image(writer, pointers.data());
    png_write_end(writer, info);
    png_destroy_write_struct(&writer, &info);
    return true;
}

}  // namespace

std::vector<uint8_t> encode(cairo_surface_t* surface) {
    std::vector<uint8_t> out;
    if (!surface || cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        return out;
    }
    cairo_surface_flush(surface);
    const bool image = cairo_surface_get_type(surface) == CAIRO_SURFACE_TYPE_IMAGE;
    const cairo_format_t format =
        image ? cairo_image_surface_get_format(surface) : CAIRO_FORMAT_INVALID;
    if (format != CAIRO_FORMAT_ARGB32 && format != CAIRO_FORMAT_RGB24) {
        // Other surfaces are rare here: cairo's own writer.
        if (cairo_surface_write_to_png_stream(surface, writeBytes, &out) != CAIRO_STATUS_SUCCESS) {
            out.clear();
        }
        return out;
    }
    const bool alpha = format == CAIRO_FORMAT_ARGB32;
    const int width = cairo_image_surface_get_width(surface);
    const int height = cairo_image_surface_get_height(surface);
    if (width <= 0 || height <= 0 ||
        !encodeRows(rowsOf(surface, alpha), width, height, alpha, &out)) {
        out.clear();
    }
    return out;
}

}  // namespace png

// The pixels are copied, so the surface stays the caller's to destroy.
Image* Image::createWithSurface(cairo_surface_t* surface) {
    return autoreleased(new Image(), [&](Image* image) { return image->initWithSurface(surface); });
}

Image* Image::createWithPngData(const std::vector<uint8_t>& bytes) {
    cairo_surface_t* surface = png::decode(bytes.data(), bytes.size());
    if (!surface) {
        return nullptr;
    }
    Image* image = createWithSurface(surface);
    cairo_surface_destroy(surface);
    return image;
}

bool Image::initWithSurface(cairo_surface_t* surface) {
    if (!surface || cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS ||
        cairo_surface_get_type(surface) != CAIRO_SURFACE_TYPE_IMAGE) {
        return false;
    }
    cairo_format_t format = cairo_image_surface_get_format(surface);
    if (format != CAIRO_FORMAT_ARGB32 && format != CAIRO_FORMAT_RGB24) {
        return false;
    }
    cairo_surface_flush(surface);
    _width = cairo_image_surface_get_width(surface);
    _height = cairo_image_surface_get_height(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    int stride = cairo_image_surface_get_stride(surface);
    _rgba.resize(size_t(_width) * _height * 4);
    uint8_t* out = _rgba.data();
    for (int y = 0; y < _height; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(data + y * stride);
        for (int x = 0; x < _width; ++x) {
            uint32_t p = row[x];
            uint32_t a = format == CAIRO_FORMAT_RGB24 ? 255 : p >> 24;
            auto straight = [a](uint32_t c) {
                // The cap matters only when a channel exceeds its alpha: 200 at alpha 100 would
                // give 510, which does not fit a byte.
                return a == 0 ? uint8_t(0) : uint8_t(std::min(255u, (c * 255 + a / 2) / a));
            };
            *out++ = straight((p >> 16) & 0xff);
            *out++ = straight((p >> 8) & 0xff);
            *out++ = straight(p & 0xff);
            *out++ = uint8_t(a);
        }
    }
    return true;
}

Color4B Image::getPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= _width || y >= _height) {
        return Color4B(0, 0, 0, 0);
    }
    // Four bytes a pixel, row after row from the top: in a picture 10 wide, (3, 2) starts at byte
    // (2 * 10 + 3) * 4 = 92.
    const uint8_t* p = _rgba.data() + (size_t(y) * _width + x) * 4;
    return Color4B(p[0], p[1], p[2], p[3]);
}

std::vector<uint8_t> Image::encodePng() const {
    if (_width <= 0 || _height <= 0) {
        return {};
    }
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, _width, _height);
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(surface);
        return {};
    }
    cairo_surface_flush(surface);
    unsigned char* data = cairo_image_surface_get_data(surface);
    int stride = cairo_image_surface_get_stride(surface);
    const uint8_t* in = _rgba.data();
    for (int y = 0; y < _height; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(data + y * stride);
        for (int x = 0; x < _width; ++x, in += 4) {
            uint32_t a = in[3];
            // Rounds to nearest: 128 at alpha 128 gives 16511 / 255 = 64, which straight() turns
            // back into 128. Low alpha loses colour, so 200 at alpha 1 becomes 1 and reads back as
            // 255.
            auto premultiplied = [a](uint32_t c) { return (c * a + 127) / 255; };
            row[x] = (a << 24) | (premultiplied(in[0]) << 16) | (premultiplied(in[1]) << 8) |
                     premultiplied(in[2]);
        }
    }
    // Cairo must be told that its memory was written directly, or it may go on using older cached
    // contents.
    cairo_surface_mark_dirty(surface);
    std::vector<uint8_t> bytes = png::encode(surface);
    cairo_surface_destroy(surface);
    return bytes;
}

bool Image::saveToFile(const std::string& fullPath) const {
    std::vector<uint8_t> bytes = encodePng();
    // An encoding failure stops here, so no empty file is written over an existing one.
    return !bytes.empty() && FileUtils::getInstance()->writeDataToFile(bytes, fullPath);
}

}  // namespace engine
