#pragma once

#include <cairo.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/files/FileUtils.h"
#include "engine/render/Image.h"

// PNG pictures that tests write for the engine to load.
namespace test_pictures {

// Filled with one colour (straight alpha).
inline std::vector<uint8_t> solidPng(int width, int height, engine::Color4B color) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    cairo_t* cr = cairo_create(surface);
    cairo_set_source_rgba(cr, color.r / 255.0, color.g / 255.0, color.b / 255.0, color.a / 255.0);
    cairo_paint(cr);
    cairo_destroy(cr);
    std::vector<uint8_t> bytes = engine::png::encode(surface);
    cairo_surface_destroy(surface);
    return bytes;
}

// The left half (width / 2 columns) red, the rest blue: which half a frame cuts shows.
inline std::vector<uint8_t> redBluePng(int width, int height) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    cairo_t* cr = cairo_create(surface);
    cairo_set_source_rgb(cr, 1, 0, 0);
    cairo_rectangle(cr, 0, 0, width / 2, height);
    cairo_fill(cr);
    cairo_set_source_rgb(cr, 0, 0, 1);
    cairo_rectangle(cr, width / 2, 0, width - width / 2, height);
    cairo_fill(cr);
    cairo_destroy(cr);
    std::vector<uint8_t> bytes = engine::png::encode(surface);
    cairo_surface_destroy(surface);
    return bytes;
}

// Writes the bytes at the full path, its folders made first.
inline bool writeFile(const std::string& fullPath, const std::vector<uint8_t>& bytes) {
    engine::FileUtils* files = engine::FileUtils::getInstance();
    const size_t slash = fullPath.rfind('/');
    if (slash != std::string::npos && !files->createDirectory(fullPath.substr(0, slash)))
        return false;
    return files->writeDataToFile(bytes, fullPath);
}

}  // namespace test_pictures
