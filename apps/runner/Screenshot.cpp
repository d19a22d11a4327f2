#include "Screenshot.h"

#include <cairo.h>

#include <cmath>

#include "engine/core/Director.h"
#include "engine/render/Renderer.h"

namespace runner {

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
    cairo_status_t status = cairo_surface_status(surface);
    if (status == CAIRO_STATUS_SUCCESS) {
        {
            engine::Renderer renderer(surface);
            director->drawScene(renderer);
        }
        cairo_surface_flush(surface);
        status = cairo_surface_write_to_png(surface, path.c_str());
    }
    cairo_surface_destroy(surface);
    if (status != CAIRO_STATUS_SUCCESS) {
        *error = "cannot write \"" + path + "\": " + cairo_status_to_string(status);
        return false;
    }
    return true;
}

}  // namespace runner
