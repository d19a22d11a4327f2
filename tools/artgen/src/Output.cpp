/*
 * Turns parsed pictures and sheets into files: single PNGs, atlases with their frame lists, and
 * contact pages. Drawing goes through paintPicture onto a Canvas; the pixels are then encoded in
 * memory, and writeFile runs only once encoding has succeeded. For a sheet, the positions from
 * packAtlas serve both the painting and the frame list, which keeps the two in step. Failures
 * surface as exceptions, and the writers return names relative to the directory they were given.
 */
#include "Output.h"

#include <cairo.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include <pango/pangocairo.h>
#include <pugixml.hpp>

#include "engine/render/TextureContainer.h"

#include "Atlas.h"
#include "Painter.h"

namespace artgen {
namespace {

constexpr int ATLAS_PADDING = 2;

// The data goes to path.part first and takes its final name only through the rename, so when the
// check after the write throws, an older file at path stays as it was. Missing parent directories
// are created, which lets picture names contain subdirectories.
void writeFile(const std::string& path, const void* data, size_t size) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    const std::string temporary = path + ".part";
    {
        // The inner block ends the stream's life before the rename, so buffered bytes are flushed
        // and the file is closed by the time it gets its final name.
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(static_cast<const char*>(data), static_cast<std::streamsize>(size));
        if (!out)
            throw std::runtime_error("cannot write " + temporary);
    }
    std::filesystem::rename(temporary, path);
}

// Cairo may deliver one PNG in many pieces, so each call appends to the vector passed as closure
// and must not replace what is there.
cairo_status_t appendBytes(void* closure, const unsigned char* data, unsigned int length) {
    auto* bytes = static_cast<std::vector<uint8_t>*>(closure);
    bytes->insert(bytes->end(), data, data + length);
    return CAIRO_STATUS_SUCCESS;
}

std::vector<uint8_t> pngBytes(cairo_surface_t* surface) {
    std::vector<uint8_t> bytes;
    if (cairo_surface_write_to_png_stream(surface, appendBytes, &bytes) != CAIRO_STATUS_SUCCESS) {
        throw std::runtime_error("cannot encode a PNG");
    }
    return bytes;
}

// Owns an image surface and its drawing context as a pair. Copying is deleted because two owners
// would destroy the same cairo objects twice.
struct Canvas {
    cairo_surface_t* surface;
    cairo_t* cr;
    Canvas(int width, int height)
        : surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height)),
          cr(cairo_create(surface)) {
        // Cairo reports errors through status instead of null pointers. A context made on a failed
        // surface carries that surface's error, so this one check covers both objects.
        if (cairo_status(cr) != CAIRO_STATUS_SUCCESS) {
            throw std::runtime_error("cannot make a " + std::to_string(width) + "x" +
                                     std::to_string(height) + " surface");
        }
    }
    ~Canvas() {
        cairo_destroy(cr);
        cairo_surface_destroy(surface);
    }
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;
};

std::string point(int x, int y) {
    return "{" + std::to_string(x) + "," + std::to_string(y) + "}";
}

// A plist dict has no pairing element: a value belongs to the key just before it. Both children
// must therefore be appended together and in this order. Markup characters in the text are escaped
// by pugixml on saving.
void addKeyValue(pugi::xml_node dict, const char* key, const std::string& text) {
    dict.append_child("key").text().set(key);
    dict.append_child("string").text().set(text.c_str());
}

}  // namespace

std::vector<std::string> writePicture(const std::string& root, const Picture& picture) {
    Canvas canvas(picture.width, picture.height);
    paintPicture(canvas.cr, picture, 0, 0);
    cairo_surface_flush(canvas.surface);
    const std::vector<uint8_t> png = pngBytes(canvas.surface);
    // The name is used as it stands, so it has to bring its own extension.
    const std::string path = root + "/" + picture.name;
    writeFile(path, png.data(), png.size());
    return {picture.name};
}

// Builds a plist with two parts, "frames" and "metadata". A 64x32 frame placed at (2, 2) gets
// frame "{{2,2},{64,32}}" and sourceSize "{64,32}".
std::string frameListXml(const std::vector<FrameRect>& frames, const std::string& textureFile,
                         int atlasWidth, int atlasHeight) {
    pugi::xml_document document;
    auto declaration = document.append_child(pugi::node_declaration);
    declaration.append_attribute("version") = "1.0";
    declaration.append_attribute("encoding") = "UTF-8";
    auto plist = document.append_child("plist");
    plist.append_attribute("version") = "1.0";
    auto root = plist.append_child("dict");

    root.append_child("key").text().set("frames");
    auto frameDict = root.append_child("dict");
    for (const FrameRect& frame : frames) {
        frameDict.append_child("key").text().set(frame.name.c_str());
        auto entry = frameDict.append_child("dict");
        addKeyValue(entry, "frame",
                    "{" + point(frame.x, frame.y) + "," + point(frame.width, frame.height) + "}");
        // Frames are packed untrimmed and upright, so the offset is zero, the source size equals
        // the frame size and rotated is false.
        addKeyValue(entry, "offset", point(0, 0));
        entry.append_child("key").text().set("rotated");
        entry.append_child("false");
        addKeyValue(entry, "sourceSize", point(frame.width, frame.height));
    }

    root.append_child("key").text().set("metadata");
    auto metadata = root.append_child("dict");
    addKeyValue(metadata, "size", point(atlasWidth, atlasHeight));
    addKeyValue(metadata, "textureFileName", textureFile);

    std::ostringstream out;
    document.save(out, "    ", pugi::format_default, pugi::encoding_utf8);
    return out.str();
}

std::vector<std::string> writeSheet(const std::string& root, const Sheet& sheet,
                                    const TextureKey& key) {
    // The sizes are listed in frame order because the loop below reads layout.places by the same
    // index as sheet.frames.
    std::vector<std::pair<int, int>> sizes;
    for (const Picture& frame : sheet.frames)
        sizes.emplace_back(frame.width, frame.height);
    const AtlasLayout layout = packAtlas(sizes, sheet.maxWidth, ATLAS_PADDING);

    Canvas canvas(layout.width, layout.height);
    std::vector<FrameRect> rects;
    for (size_t i = 0; i < sheet.frames.size(); ++i) {
        const Picture& frame = sheet.frames[i];
        const Placement& place = layout.places[i];
        // paintPicture clips to the frame's own rectangle, so a drawing cannot spill into its
        // neighbours in the atlas.
        paintPicture(canvas.cr, frame, place.x, place.y);
        rects.push_back({frame.name, place.x, place.y, frame.width, frame.height});
    }
    cairo_surface_flush(canvas.surface);

    // Only the last path component goes into the plist, as the texture lies beside it: "ui/icons"
    // gives "icons". Without a slash, find_last_of returns npos, and adding 1 wraps to 0, which
    // keeps the whole path.
    const std::string base = sheet.path.substr(sheet.path.find_last_of('/') + 1);
    const std::vector<uint8_t> container = engine::TextureContainer::encode(canvas.surface, key);
    // An empty container is how a failed encoding shows itself; stopping here keeps both output
    // files unwritten.
    if (container.empty())
        throw std::runtime_error("cannot encode " + sheet.path + ".pvr.ccz");
    writeFile(root + "/" + sheet.path + ".pvr.ccz", container.data(), container.size());

    const std::string xml = frameListXml(rects, base + ".pvr.ccz", layout.width, layout.height);
    writeFile(root + "/" + sheet.path + ".plist", xml.data(), xml.size());
    return {sheet.path + ".plist", sheet.path + ".pvr.ccz"};
}

namespace {

// The pointer refers into the Description given to writeContactSheets and owns nothing, so an
// entry must not outlive that description.
struct Entry {
    std::string caption;
    const Picture* picture;
};

// Text is centred within width, starting at x, with y as its top edge. Pango measures in units of
// 1/PANGO_SCALE, hence the multiplications.
void drawCaption(cairo_t* cr, const std::string& text, double x, double y, double width, int size) {
    PangoLayout* layout = pango_cairo_create_layout(cr);
    PangoFontDescription* font = pango_font_description_from_string("WenQuanYi Micro Hei");
    pango_font_description_set_absolute_size(font, size * PANGO_SCALE);
    pango_layout_set_font_description(layout, font);
    pango_font_description_free(font);
    pango_layout_set_text(layout, text.c_str(), -1);
    pango_layout_set_width(layout, static_cast<int>(width * PANGO_SCALE));
    // Long captions lose their beginning, so the end with the frame name and size stays readable.
    pango_layout_set_ellipsize(layout, PANGO_ELLIPSIZE_START);
    pango_layout_set_alignment(layout, PANGO_ALIGN_CENTER);
    cairo_move_to(cr, x, y);
    cairo_set_source_rgb(cr, 0.2, 0.2, 0.25);
    pango_cairo_show_layout(cr, layout);
    g_object_unref(layout);
}

}  // namespace

// Fills pages of 12 by 8 cells: 100 entries give one page of 96 and a second with 4. An empty
// description writes nothing and returns an empty list.
std::vector<std::string> writeContactSheets(const std::string& directory,
                                            const Description& description) {
    std::vector<Entry> entries;
    for (const Picture& picture : description.pictures)
        entries.push_back({picture.name, &picture});
    for (const Sheet& sheet : description.sheets) {
        for (const Picture& frame : sheet.frames)
            entries.push_back({sheet.path + ": " + frame.name, &frame});
    }
    constexpr int CELL = 180;
    constexpr int CAPTION = 30;
    constexpr int COLUMNS = 12;
    constexpr int ROWS = 8;
    std::vector<std::string> pages;
    for (size_t start = 0; start < entries.size(); start += COLUMNS * ROWS) {
        Canvas canvas(COLUMNS * CELL, ROWS * (CELL + CAPTION));
        cairo_set_source_rgb(canvas.cr, 0.93, 0.93, 0.9);
        cairo_paint(canvas.cr);
        for (size_t i = start; i < std::min(entries.size(), start + COLUMNS * ROWS); ++i) {
            const size_t cell = i - start;
            // Cells run left to right, then down. Cell 13 is column 1, row 1, so its corner is at
            // (180, 210).
            const double cx = double(cell % COLUMNS) * CELL;
            const double cy = double(cell / COLUMNS) * (CELL + CAPTION);
            const Picture& picture = *entries[i].picture;
            // A checker shows where a picture is transparent.
            for (int k = 0; k < 36; ++k) {
                cairo_rectangle(canvas.cr, cx + 6 + (k % 6) * 28, cy + 6 + (k / 6) * 28, 28, 28);
                // Adding the row number k / 6 shifts every other row by one square. Six squares a
                // row is even, so k alone would give vertical stripes.
                const double grey = (k + k / 6) % 2 == 0 ? 0.82 : 0.74;
                cairo_set_source_rgb(canvas.cr, grey, grey, grey);
                cairo_fill(canvas.cr);
            }
            // Six squares of 28 make a 168 pixel area with 6 pixels around it. Large pictures
            // shrink to fit and small ones are never enlarged: 336x168 gets scale 0.5 and is drawn
            // as 168x84, 42 pixels down inside the area.
            const double scale = std::min(1.0, 168.0 / std::max(picture.width, picture.height));
            // The picture is painted at full size and then shrunk as an image, so line widths and
            // label sizes keep the proportions of the real output.
            Canvas one(picture.width, picture.height);
            paintPicture(one.cr, picture, 0, 0);
            cairo_surface_flush(one.surface);
            cairo_save(canvas.cr);
            // The translation comes before the scaling because the offsets are in page pixels. The
            // restore afterwards returns to page coordinates for the caption.
            cairo_translate(canvas.cr, cx + 6 + (168 - picture.width * scale) / 2,
                            cy + 6 + (168 - picture.height * scale) / 2);
            cairo_scale(canvas.cr, scale, scale);
            cairo_set_source_surface(canvas.cr, one.surface, 0, 0);
            cairo_paint(canvas.cr);
            cairo_restore(canvas.cr);
            const std::string caption = entries[i].caption + " " + std::to_string(picture.width) +
                                        "x" + std::to_string(picture.height);
            drawCaption(canvas.cr, caption, cx + 2, cy + CELL - 2, CELL - 4, 11);
        }
        cairo_surface_flush(canvas.surface);
        char name[32];
        std::snprintf(name, sizeof name, "sheet-%02zu.png", pages.size() + 1);
        const std::vector<uint8_t> png = pngBytes(canvas.surface);
        writeFile(directory + "/" + name, png.data(), png.size());
        pages.push_back(name);
    }
    return pages;
}

}  // namespace artgen
