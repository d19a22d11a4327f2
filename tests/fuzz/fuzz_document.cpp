// Screen documents are JSON files read through the search paths. The loader reads only files,
// so each input is written to one and loaded from there; its timeline is then played through.
#include <stdio.h>
#include <stdlib.h>
#include <unistd.h>

#include <climits>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

#include "engine/base/Ref.h"
#include "engine/documents/DocumentLoader.h"
#include "engine/documents/Timeline.h"
#include "engine/files/FileUtils.h"

#include "FuzzSupport.h"

namespace {

// Start-up makes one temporary folder, and its path and the input file's path stay here because
// the exit handler takes no arguments. Each run overwrites that file, empties the loader's cache,
// then builds a node tree and a timeline from the same file name. The timeline is played against
// the tree only when both were created.
std::string s_folder;
std::string s_path;

void removeFolder() {
    ::unlink(s_path.c_str());
    ::rmdir(s_folder.c_str());
}

void playThrough(engine::Node* root, engine::Timeline* timeline) {
    timeline->startWithTarget(root);
    const int duration = timeline->getDuration();
    timeline->gotoFrameAndPlay(0, true);
    for (int i = 0; i < 8; ++i) {
        timeline->step(0.25f);
    }
    timeline->gotoFrameAndPause(duration / 2);
    // Seeks one frame past the duration: 10 gives 11, after the seek to 5 above. At INT_MAX the
    // addition would be signed overflow, so the duration itself is used.
    timeline->gotoFrameAndPause(duration < INT_MAX ? duration + 1 : duration);
    timeline->stop();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::silenceLog();
    std::string pattern = (std::filesystem::temp_directory_path() / "sprig-fuzz-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) {
        ::perror("mkdtemp");
        ::abort();
    }
    s_folder = pattern;
    s_path = s_folder + "/Fuzz.csb";
    ::atexit(removeFolder);
    engine::FileUtils::getInstance()->setSearchPaths({s_folder + "/"});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::FileUtils::getInstance()->writeStringToFile(fuzz::text(data, size), s_path);
    engine::DocumentLoader* loader = engine::DocumentLoader::getInstance();
    // The name is the same on every run, so a cached document would stand in for the new bytes.
    loader->clearCache();

    engine::Node* root = engine::DocumentLoader::createNode("Fuzz.csb");
    engine::Timeline* timeline = engine::DocumentLoader::createTimeline("Fuzz.csb");
    if (root && timeline) {
        playThrough(root, timeline);
    }
    engine::AutoreleasePool::current().drain();
    return 0;
}
