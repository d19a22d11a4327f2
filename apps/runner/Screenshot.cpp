/*
 * Draws the running scene into a fresh Cairo image and saves it as a PNG. It runs no frame, so the
 * picture shows the state the last command left. One Cairo status is carried through creating,
 * encoding and writing, and the surface is destroyed on success and failure alike.
 */
#include "Screenshot.h"

#include <cairo.h>

#include <cmath>
#include <cstdint>
#include <fstream>
#include <vector>

#include "engine/core/Director.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"

namespace runner {

namespace {

// Through the engine's PNG writer, as the game's own saved pictures are written.
cairo_status_t writePng(cairo_surface_t* surface, const std::string& path) {
    const std::vector<uint8_t> bytes = engine::png::encode(surface);
    // An empty result is the encoder's sign of failure and is reported as a Cairo status, so the
    // caller has one kind of error to handle.
    if (bytes.empty()) {
        return CAIRO_STATUS_NO_MEMORY;
    }
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    // Closing before the stream is tested brings out errors from the last flush; a file that could
    // not be opened fails the same test.
    out.close();
    return out ? CAIRO_STATUS_SUCCESS : CAIRO_STATUS_WRITE_ERROR;
}

}  // namespace

bool writeScreenshot(const std::string& path, std::string* error) {
    engine::Director* director = engine::Director::getInstance();
    if (!director->getRunningScene()) {
        *error = "no running scene to render";
        return false;
    }
    engine::Size frame = director->getFrameSize();
    int width = static_cast<int>(std::lround(frame.width));
    int height = static_cast<int>(std::lround(frame.height));
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    // Cairo returns an error surface, never null, when it cannot create one, so the status must be
    // asked for, and destroying the surface below is still right.
    cairo_status_t status = cairo_surface_status(surface);
    if (status == CAIRO_STATUS_SUCCESS) {
        {
            // The inner scope ends the renderer before the surface is encoded and destroyed.
            engine::Renderer renderer(surface);
            director->drawScene(renderer);
        }
        status = writePng(surface, path);
    }
    cairo_surface_destroy(surface);
    if (status != CAIRO_STATUS_SUCCESS) {
        *error = "cannot write \"" + path + "\": " + cairo_status_to_string(status);
        return false;
    }
    return true;
}

}  // namespace runner
