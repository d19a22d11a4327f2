// The data-transfer backup: export (document, photo copies, deflate-9 archive), unpacking
// of that archive and import of its document, for a full garden with 30 photos per cat.

#include <cairo.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "engine/files/FileUtils.h"
#include "engine/settings/SettingsStore.h"

#include "kz/GameData.h"
#include "kz/UserData.h"

namespace {

namespace fs = std::filesystem;

constexpr int PHOTO_WIDTH = 320;
constexpr int PHOTO_HEIGHT = 568;

// A picture with some structure, as a capture of the garden has: a gradient and circles.
std::string photoPng(uint32_t seed) {
    cairo_surface_t* surface =
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, PHOTO_WIDTH, PHOTO_HEIGHT);
    cairo_t* cr = cairo_create(surface);
    cairo_pattern_t* sky = cairo_pattern_create_linear(0, 0, 0, PHOTO_HEIGHT);
    cairo_pattern_add_color_stop_rgb(sky, 0, 0.5, 0.8, 1.0);
    cairo_pattern_add_color_stop_rgb(sky, 1, 0.3, 0.6, 0.2);
    cairo_set_source(cr, sky);
    cairo_paint(cr);
    cairo_pattern_destroy(sky);
    // The seed picks the circles, so one build draws the same picture for a given photo number on
    // every run. The product wraps modulo 2^32, which is defined for unsigned numbers, and the
    // added 1 makes seed 0 start from state 1.
    uint32_t state = seed * 2654435761u + 1;
    // Each call advances the state and returns its upper 24 bits over 2^24, a value from 0 up to
    // but not including 1. From state 1 the first step gives 1015568748, which becomes about
    // 0.236.
    auto next = [&state] {
        state = state * 1664525u + 1013904223u;
        return (state >> 8) / double(1 << 24);
    };
    for (int i = 0; i < 40; ++i) {
        cairo_set_source_rgba(cr, next(), next(), next(), 0.8);
        cairo_arc(cr, next() * PHOTO_WIDTH, next() * PHOTO_HEIGHT, 5 + next() * 40, 0, 6.2832);
        cairo_fill(cr);
    }
    cairo_destroy(cr);
    std::string bytes;
    // Cairo hands over the PNG in pieces, so the callback appends. It captures nothing, as a C
    // function pointer requires, and reaches the string through the closure pointer.
    cairo_surface_write_to_png_stream(
        surface,
        [](void* closure, const unsigned char* data, unsigned int length) {
            static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
            return CAIRO_STATUS_SUCCESS;
        },
        &bytes);
    cairo_surface_destroy(surface);
    return bytes;
}

// A device that lives as long as the benchmark process, with every plot busy and every
// cat's album full.
struct FullDevice {
    FullDevice() {
        // mkdtemp writes the chosen name over the six X characters, so the pattern must be a
        // writable string. The slash added to the result matters: file names are appended to path
        // directly.
        std::string pattern = (fs::temp_directory_path() / "sprig-bench-XXXXXX").string();
        path = std::string(::mkdtemp(pattern.data())) + "/";
        engine::FileUtils* files = engine::FileUtils::getInstance();
        files->setWritablePath(path);
        files->setResourceRoot(SPRIG_DEFAULT_RESOURCES_DIR);
        engine::SettingsStore::getInstance()->reopen();
        kz::GameData* data = kz::GameData::getInstance();
        data->setDateString("20260101");
        kz::UserData* user = kz::UserData::getInstance();
        user->getUserId();
        user->addSilver(123456);
        user->addGold(789);
        for (int field = 1; field <= 8; ++field) {
            user->setSeedIdForField(field, 1);
            user->setCatIdForField(field, field);
            user->setCatPhaseForField(field, 2);
            user->setGrowthSecondsForField(field, 100 * field);
            user->setWaterForField(field, 40);
            user->setUpdateTimeForField(field, 1767225600);
            user->setHasFriend(field, 0);
        }
        for (const engine::Value& item : data->getItems()) {
            const int id = item.asValueMap().at("id").asInt();
            user->addItemNumber(id, 3);
            user->setItemChecked(id);
        }
        for (const engine::Value& record : data->getFriends())
            user->setFriendNumber(record.asValueMap().at("id").asInt(), 2);
        // The pictures are drawn once and written again for each cat, which keeps setup short.
        // Photo n therefore has the same bytes in every album.
        std::vector<std::string> pictures;
        for (int n = 0; n < kz::UserData::ALBUM_LIMIT; ++n)
            pictures.push_back(photoPng(static_cast<uint32_t>(n)));
        for (const engine::Value& record : data->getCats()) {
            const int cat = record.asValueMap().at("id").asInt();
            user->setCatLevel(cat, 5);
            user->addCatCropNumber(cat);
            std::vector<std::string> names;
            for (int n = 0; n < kz::UserData::ALBUM_LIMIT; ++n) {
                // All albums share one folder, so the cat's id keeps their names apart: photo 12
                // of cat 3 is cat3_12.png.
                names.push_back("cat" + std::to_string(cat) + "_" + std::to_string(n) + ".png");
                files->writeStringToFile(pictures[static_cast<size_t>(n)], path + names.back());
                photoBytes += static_cast<double>(pictures[static_cast<size_t>(n)].size());
            }
            user->savePhotos(cat, names);
            photos += static_cast<double>(names.size());
        }
    }
    ~FullDevice() {
        // The store is closed before its folder goes. The error_code form of remove_all reports a
        // filesystem failure without throwing, which matters in a destructor.
        engine::SettingsStore::getInstance()->close();
        std::error_code ignored;
        fs::remove_all(path, ignored);
    }
    // The export waits after removing an earlier backup; that wait is not measured.
    void clearBackup() const {
        // An absent backup is no error here, so this also works before the first export.
        std::error_code ignored;
        fs::remove_all(path + "backup", ignored);
        fs::remove(path + "backup.zip", ignored);
    }

    std::string path;
    double photos = 0;
    double photoBytes = 0;
};

// The device is built by whichever benchmark asks first, then shared until process exit. Callers
// fetch it before their timed loop, which keeps the costly setup out of the results.
FullDevice& device() {
    static FullDevice full;
    return full;
}

void BM_ExportFullGarden(benchmark::State& state) {
    FullDevice& full = device();
    std::string archive;
    for (auto _ : state) {
        state.PauseTiming();
        full.clearBackup();
        state.ResumeTiming();
        archive = kz::UserData::getInstance()->exportData();
        benchmark::DoNotOptimize(archive);
    }
    // An empty path means the export failed. This must be tested before the sizes are read, since
    // file_size throws for a missing file. The loop keeps only the last path.
    if (archive.empty()) {
        state.SkipWithError("export failed");
        return;
    }
    state.counters["photos"] = full.photos;
    state.counters["photo_bytes"] = full.photoBytes;
    state.counters["archive_bytes"] = static_cast<double>(fs::file_size(archive));
    state.counters["document_bytes"] =
        static_cast<double>(fs::file_size(full.path + "backup/data.json"));
}
BENCHMARK(BM_ExportFullGarden)->Unit(benchmark::kMillisecond)->Iterations(5);

// Wall seconds of a shell command; negative when it failed.
double secondsOf(const std::string& command) {
    const auto started = std::chrono::steady_clock::now();
    if (std::system(command.c_str()) != 0)
        return -1;
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
}

// The export beside its floor made by standard tools on the same folder: copying the
// exported files with cp and packing them with zip -r -9. Time is the export's wall time;
// cp_zip_ms the tools' and ratio the export's over theirs, both medians of the iterations.
void BM_ExportBesideCpZip9(benchmark::State& state) {
    FullDevice& full = device();
    const std::string floor = full.path + "floor";
    // The folder is quoted but the glob stands outside the quotes, so the shell expands it. The
    // archive is written one level up, which keeps it out of its own input. The leading rm lets
    // mkdir succeed on later iterations, and && turns a failed step into a failed command. All
    // these steps count in the tools' time.
    const std::string copy = "rm -rf '" + floor + "' && mkdir '" + floor + "' && cp '" + full.path +
                             "'backup/* '" + floor + "'/ && cd '" + floor +
                             "' && zip -q -r -9 ../floor.zip . && rm -f ../floor.zip";
    std::vector<double> ratios;
    std::vector<double> floors;
    for (auto _ : state) {
        // No pause is needed: with manual time only the value given to SetIterationTime counts, so
        // neither this cleanup nor the tools add to the result.
        full.clearBackup();
        const auto started = std::chrono::steady_clock::now();
        const std::string archive = kz::UserData::getInstance()->exportData();
        const double exported =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        const double tools = secondsOf(copy);
        // A failed command gives -1, and rejecting zero as well protects the division below.
        // Returning here also keeps the medians from indexing empty vectors.
        if (archive.empty() || tools <= 0) {
            state.SkipWithError("export or cp + zip failed (is zip installed?)");
            return;
        }
        state.SetIterationTime(exported);
        ratios.push_back(exported / tools);
        floors.push_back(tools * 1e3);
    }
    // With three iterations the index is 3 / 2 = 1, the middle of the sorted values. The lists are
    // sorted apart, so the two medians may come from different iterations.
    std::sort(ratios.begin(), ratios.end());
    std::sort(floors.begin(), floors.end());
    state.counters["cp_zip_ms"] = floors[floors.size() / 2];
    state.counters["ratio"] = ratios[ratios.size() / 2];
    std::error_code ignored;
    fs::remove_all(floor, ignored);
}
BENCHMARK(BM_ExportBesideCpZip9)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_UnzipFullGarden(benchmark::State& state) {
    FullDevice& full = device();
    // One export made ahead of the loop supplies the archive, so only unpacking is timed. Every
    // pass is given the same destination, which is removed after the last one.
    full.clearBackup();
    const std::string archive = kz::UserData::getInstance()->exportData();
    const std::string destination = full.path + "restored";
    for (auto _ : state) {
        benchmark::DoNotOptimize(kz::UserData::unzip(archive, destination, ""));
    }
    std::error_code ignored;
    fs::remove_all(destination, ignored);
}
BENCHMARK(BM_UnzipFullGarden)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_ImportFullGarden(benchmark::State& state) {
    FullDevice& full = device();
    full.clearBackup();
    kz::UserData* user = kz::UserData::getInstance();
    // The export is run for the data.json it leaves in the backup folder, so its returned path is
    // not kept. The document is read into memory once, and the loop times the import without that
    // read.
    user->exportData();
    const std::string document =
        engine::FileUtils::getInstance()->getStringFromFile(full.path + "backup/data.json");
    for (auto _ : state) {
        benchmark::DoNotOptimize(user->importData(document));
    }
    state.counters["document_bytes"] = static_cast<double>(document.size());
}
BENCHMARK(BM_ImportFullGarden)->Unit(benchmark::kMillisecond);

}  // namespace
