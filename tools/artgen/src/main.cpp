// Draws the placeholder art of a description into a resource folder.
//
//   artgen DESCRIPTION OUTPUT_ROOT --key K0,K1,K2,K3 [--manifest FILE]
//   artgen DESCRIPTION --contact-sheets DIRECTORY
//
// The manifest lists the files written, one per line; files named by the previous manifest
// that the description no longer makes are removed. Beside it, "<manifest>.stamps" keeps a
// fingerprint of each picture and sheet (its description, the key and this program), so that
// a later run redraws only what changed.

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "BuildStamps.h"
#include "Description.h"
#include "Output.h"

namespace {

using buildstamps::fnv;

// Reads the comma-separated numbers in order and succeeds only when they fill the key exactly.
// Base 0 lets each be decimal, 0x hexadecimal or, with a leading 0, octal, so "010" reads as 8. On
// failure the key may be partly filled.
bool parseKey(const std::string& text, artgen::TextureKey* key) {
    std::stringstream parts(text);
    std::string part;
    size_t index = 0;
    while (std::getline(parts, part, ',')) {
        // Tested before the store below, so a surplus number never lands past the end of the key.
        if (index == key->size() || part.empty())
            return false;
        char* end = nullptr;
        const unsigned long long value = std::strtoull(part.c_str(), &end, 0);
        if (*end != '\0' || value > 0xffffffffull)
            return false;
        (*key)[index++] = static_cast<uint32_t>(value);
    }
    return index == key->size();
}

// Text that stands for the picture in its stamp: a field left out here could change without a
// redraw. The closing newline keeps the frames of a sheet apart when their texts are joined.
std::string describe(const artgen::Picture& p) {
    std::ostringstream out;
    auto colour = [&](const artgen::Colour& c) {
        out << c.r << ',' << c.g << ',' << c.b << ',' << c.a << ';';
    };
    out << p.name << ';' << p.width << 'x' << p.height << ';' << int(p.shape) << ';';
    colour(p.fill);
    out << p.label << ';' << p.hasBackground << ';';
    colour(p.background);
    out << p.hasTextColour << ';';
    colour(p.textColour);
    out << p.outline << ';' << p.textSize << ';' << p.figure << ';' << p.margin << '\n';
    return out.str();
}

// A matching stamp alone does not spare a redraw: an output deleted since the last run, even one
// file of a sheet's pair, is found missing here.
bool allExist(const std::string& root, const std::vector<std::string>& files) {
    for (const std::string& file : files) {
        if (!std::filesystem::exists(root + "/" + file))
            return false;
    }
    return true;
}

// Status 2 marks wrong arguments; status 1 is left to failures while reading, drawing or writing.
int usage() {
    std::fprintf(stderr,
                 "usage: artgen DESCRIPTION OUTPUT_ROOT --key K0,K1,K2,K3 [--manifest FILE]\n"
                 "       artgen DESCRIPTION --contact-sheets DIRECTORY\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    // Recognised only with exactly these arguments in this order. This mode returns before any
    // key, stamp or manifest comes into play.
    if (argc == 4 && std::string(argv[2]) == "--contact-sheets") {
        try {
            const artgen::Description description = artgen::readDescription(argv[1]);
            for (const std::string& page : artgen::writeContactSheets(argv[3], description))
                std::printf("%s/%s\n", argv[3], page.c_str());
        } catch (const std::exception& error) {
            std::fprintf(stderr, "artgen: %s\n", error.what());
            return 1;
        }
        return 0;
    }
    std::vector<std::string> positional;
    std::string keyText;
    std::string manifest;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // An option that comes last, with no value after it, falls through to the next branch and
        // ends in the usage text.
        if ((arg == "--key" || arg == "--manifest") && i + 1 < argc) {
            (arg == "--key" ? keyText : manifest) = argv[++i];
        } else if (arg.rfind("--", 0) == 0) {
            return usage();
        } else {
            positional.push_back(arg);
        }
    }
    artgen::TextureKey key{};
    // A missing --key leaves keyText empty; parseKey then reads no number and refuses it here.
    if (positional.size() != 2 || !parseKey(keyText, &key))
        return usage();
    const std::string& root = positional[1];

    try {
        const artgen::Description description = artgen::readDescription(positional[0]);
        const std::string stampsPath = manifest.empty() ? "" : manifest + ".stamps";
        // No stamps (no manifest, or a first run) reads as none.
        const std::map<std::string, std::string> before = buildstamps::readStamps(stampsPath);
        // The key's text is hashed, as typed, on top of the program's own hash: writing 16 as 0x10
        // changes every stamp and redraws everything, pictures included.
        const uint64_t base = fnv(keyText, buildstamps::generatorFingerprint());
        std::map<std::string, std::string> after;
        std::set<std::string> written;
        size_t drawn = 0;
        // Draws one output unless its stamp and files are already there.
        auto make = [&](const std::string& name, const std::string& text,
                        const std::vector<std::string>& files, auto draw) {
            const std::string stamp = buildstamps::stampOf(base, text);
            // Recorded before drawing, yet it reaches the disk only once every output has
            // succeeded: an exception from draw skips the writing of the stamps below.
            after[name] = stamp;
            const auto found = before.find(name);
            if (found == before.end() || found->second != stamp || !allExist(root, files)) {
                draw();
                ++drawn;
            }
            // Skipped outputs count as written too, otherwise removeStale would delete them.
            written.insert(files.begin(), files.end());
        };
        for (const artgen::Picture& picture : description.pictures) {
            make(picture.name, describe(picture), {picture.name},
                 [&] { artgen::writePicture(root, picture); });
        }
        for (const artgen::Sheet& sheet : description.sheets) {
            // Frames enter the text in order, so adding, changing or reordering one redraws the
            // whole sheet.
            std::string text = sheet.path + ";" + std::to_string(sheet.maxWidth) + "\n";
            for (const artgen::Picture& frame : sheet.frames)
                text += describe(frame);
            make(sheet.path, text, {sheet.path + ".plist", sheet.path + ".pvr.ccz"},
                 [&] { artgen::writeSheet(root, sheet, key); });
        }
        if (!stampsPath.empty()) {
            std::ofstream out(stampsPath, std::ios::trunc);
            for (const auto& [name, stamp] : after)
                out << stamp << ' ' << name << '\n';
        }
        if (!manifest.empty()) {
            // The old manifest must be read before the next line truncates it, or the names of
            // stale files would be lost.
            buildstamps::removeStale(root, buildstamps::readManifest(manifest), written);
            std::ofstream out(manifest, std::ios::trunc);
            for (const std::string& file : written)
                out << file << '\n';
            if (!out)
                throw std::runtime_error("cannot write " + manifest);
        }
        std::printf("artgen: %zu pictures, %zu sheets, %zu drawn\n", description.pictures.size(),
                    description.sheets.size(), drawn);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "artgen: %s\n", error.what());
        return 1;
    }
    return 0;
}
