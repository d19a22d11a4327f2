// Makes the game's sounds from their descriptions.
//
//   soundgen DESCRIPTION_FOLDER OUTPUT_ROOT [--manifest FILE]
//
// Every NAME.sound of the folder becomes OUTPUT_ROOT/sounds/NAME.mp3: Ogg Vorbis, which the
// player recognises by its content, under the name the game asks for. The manifest lists the
// files written, one per line; files the previous manifest named that are no longer made are
// removed. Beside it, "<manifest>.stamps" keeps a fingerprint of each description and this
// program, so that a later run makes only what changed.

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "BuildStamps.h"
#include "Description.h"
#include "Synth.h"
#include "Vorbis.h"

namespace {

namespace fs = std::filesystem;
using buildstamps::fileBytes;
using buildstamps::fnv;

constexpr const char* SOUND_FOLDER = "sounds";
constexpr const char* SOUND_EXTENSION = ".mp3";

void writeFile(const fs::path& path, const std::string& bytes) {
    const fs::path part = path.string() + ".part";
    {
        std::ofstream out(part, std::ios::binary | std::ios::trunc);
        out << bytes;
        if (!out)
            throw std::runtime_error("cannot write " + part.string());
    }
    fs::rename(part, path);
}

std::vector<fs::path> descriptionsIn(const fs::path& folder) {
    std::vector<fs::path> found;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
        if (entry.is_regular_file() && entry.path().extension() == ".sound")
            found.push_back(entry.path());
    }
    std::sort(found.begin(), found.end());
    if (found.empty())
        throw std::runtime_error("no .sound files in " + folder.string());
    return found;
}

int usage() {
    std::fprintf(stderr, "usage: soundgen DESCRIPTION_FOLDER OUTPUT_ROOT [--manifest FILE]\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> positional;
    std::string manifest;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--manifest" && i + 1 < argc) {
            manifest = argv[++i];
        } else if (arg.rfind("--", 0) == 0) {
            return usage();
        } else {
            positional.push_back(arg);
        }
    }
    if (positional.size() != 2)
        return usage();

    try {
        const std::vector<fs::path> descriptions = descriptionsIn(positional[0]);
        const fs::path folder = fs::path(positional[1]) / SOUND_FOLDER;
        fs::create_directories(folder);
        const std::string stampsPath = manifest.empty() ? "" : manifest + ".stamps";
        // No stamps (no manifest, or a first run) reads as none.
        const std::map<std::string, std::string> before = buildstamps::readStamps(stampsPath);
        const uint64_t base = buildstamps::generatorFingerprint();
        std::map<std::string, std::string> after;
        std::set<std::string> written;
        size_t made = 0;
        for (const fs::path& description : descriptions) {
            const std::string text = fileBytes(description.string());
            const soundgen::Score score =
                soundgen::parseScore(text, description.filename().string());
            const std::string file = std::string(SOUND_FOLDER) + "/" + score.name + SOUND_EXTENSION;
            const std::string stamp = buildstamps::stampOf(base, text);
            after[file] = stamp;
            written.insert(file);
            const auto known = before.find(file);
            const fs::path target = fs::path(positional[1]) / file;
            if (known != before.end() && known->second == stamp && fs::exists(target))
                continue;
            const std::vector<float> samples = soundgen::render(score);
            writeFile(target, soundgen::encodeVorbisUnclipped(
                                  samples, static_cast<uint32_t>(fnv(score.name))));
            ++made;
        }
        if (!manifest.empty()) {
            buildstamps::removeStale(positional[1], buildstamps::readManifest(manifest), written);
            std::ofstream stamps(stampsPath, std::ios::trunc);
            for (const auto& [file, stamp] : after)
                stamps << stamp << ' ' << file << '\n';
            std::ofstream out(manifest, std::ios::trunc);
            for (const std::string& file : written)
                out << file << '\n';
            if (!out || !stamps)
                throw std::runtime_error("cannot write " + manifest);
        }
        std::printf("soundgen: %zu sounds, %zu made\n", descriptions.size(), made);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "soundgen: %s\n", error.what());
        return 1;
    }
    return 0;
}
