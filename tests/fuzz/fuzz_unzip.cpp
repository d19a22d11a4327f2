// A backup archive comes from the network: any bytes must unpack or be refused cleanly, and
// nothing may land outside the destination.
#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "FuzzSupport.h"
#include "kz/UserData.h"

namespace {

namespace fs = std::filesystem;

// Each run writes the input as an archive in one temporary folder, unpacks it into a subfolder,
// and aborts if the folder then holds anything besides those two. The folder lasts for the whole
// process and is removed at exit.
fs::path g_folder;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::silenceLog();
    std::string folder = (fs::temp_directory_path() / "sprig-fuzz-XXXXXX").string();
    if (::mkdtemp(folder.data()) == nullptr)
        ::abort();
    g_folder = folder;
    std::atexit([] {
        std::error_code ignored;
        fs::remove_all(g_folder, ignored);
    });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const fs::path archive = g_folder / "in.zip";
    const fs::path destination = g_folder / "dest";
    {
        // The inner scope closes the stream, so the bytes are flushed to disk before the archive
        // is opened for unpacking.
        std::ofstream out(archive, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    kz::UserData::unzip(archive.string(), destination.string(), "pw");
    // An entry named "../x" that escaped the destination would appear here as a third path.
    for (const fs::directory_entry& entry : fs::directory_iterator(g_folder)) {
        if (entry.path() != archive && entry.path() != destination)
            ::abort();
    }
    std::error_code ignored;
    // Clears the unpacked files so that one input's result cannot affect the next.
    fs::remove_all(destination, ignored);
    return 0;
}
