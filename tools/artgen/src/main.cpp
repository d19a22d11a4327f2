// Draws the placeholder art of a description into a resource folder.
//
//   artgen DESCRIPTION OUTPUT_ROOT --key K0,K1,K2,K3 [--manifest FILE]
//   artgen DESCRIPTION --contact-sheets DIRECTORY
//
// The manifest lists the files written, one per line; files named by the previous manifest
// that the description no longer makes are removed.

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "Description.h"
#include "Output.h"

namespace {

bool parseKey(const std::string& text, artgen::TextureKey* key) {
    std::stringstream parts(text);
    std::string part;
    size_t index = 0;
    while (std::getline(parts, part, ',')) {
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

std::set<std::string> readManifest(const std::string& path) {
    std::set<std::string> files;
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty())
            files.insert(line);
    }
    return files;
}

void removeStale(const std::string& root, const std::set<std::string>& before,
                 const std::set<std::string>& now) {
    for (const std::string& file : before) {
        if (now.count(file) == 0) {
            std::error_code ignored;
            std::filesystem::remove(root + "/" + file, ignored);
        }
    }
}

int usage() {
    std::fprintf(stderr,
                 "usage: artgen DESCRIPTION OUTPUT_ROOT --key K0,K1,K2,K3 [--manifest FILE]\n"
                 "       artgen DESCRIPTION --contact-sheets DIRECTORY\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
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
        if ((arg == "--key" || arg == "--manifest") && i + 1 < argc) {
            (arg == "--key" ? keyText : manifest) = argv[++i];
        } else if (arg.rfind("--", 0) == 0) {
            return usage();
        } else {
            positional.push_back(arg);
        }
    }
    artgen::TextureKey key{};
    if (positional.size() != 2 || !parseKey(keyText, &key))
        return usage();
    const std::string& root = positional[1];

    try {
        const artgen::Description description = artgen::readDescription(positional[0]);
        std::set<std::string> written;
        for (const artgen::Picture& picture : description.pictures) {
            for (const std::string& file : artgen::writePicture(root, picture)) {
                written.insert(file);
            }
        }
        for (const artgen::Sheet& sheet : description.sheets) {
            for (const std::string& file : artgen::writeSheet(root, sheet, key)) {
                written.insert(file);
            }
        }
        if (!manifest.empty()) {
            removeStale(root, readManifest(manifest), written);
            std::ofstream out(manifest, std::ios::trunc);
            for (const std::string& file : written)
                out << file << '\n';
            if (!out)
                throw std::runtime_error("cannot write " + manifest);
        }
        std::printf("artgen: %zu pictures, %zu sheets\n", description.pictures.size(),
                    description.sheets.size());
    } catch (const std::exception& error) {
        std::fprintf(stderr, "artgen: %s\n", error.what());
        return 1;
    }
    return 0;
}
