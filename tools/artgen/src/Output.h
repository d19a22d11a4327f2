#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "Description.h"

namespace artgen {

using TextureKey = std::array<uint32_t, 4>;

// Writes one picture as a PNG file at root/picture.name; returns the files written.
std::vector<std::string> writePicture(const std::string& root, const Picture& picture);

// Packs the sheet's frames into one atlas and writes root/<path>.plist (the frame list) and
// root/<path>.pvr.ccz (the atlas PNG in a texture container under the key).
std::vector<std::string> writeSheet(const std::string& root, const Sheet& sheet,
                                    const TextureKey& key);

// Draws every picture and frame of the description into overview pages ("<dir>/sheet-NN.png"),
// each cell labelled with the file or frame name; returns the pages written.
std::vector<std::string> writeContactSheets(const std::string& directory,
                                            const Description& description);

// The frame list text for frames placed in an atlas of the given size.
struct FrameRect {
    std::string name;
    int x, y, width, height;
};
std::string frameListXml(const std::vector<FrameRect>& frames, const std::string& textureFile,
                         int atlasWidth, int atlasHeight);

}  // namespace artgen
