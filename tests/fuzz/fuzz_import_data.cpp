// A backup document comes from another device: any text must import or be refused cleanly.
#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/files/FileUtils.h"
#include "engine/settings/SettingsStore.h"

#include "FuzzSupport.h"
#include "kz/UserData.h"

namespace {

std::string g_folder;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::silenceLog();
    std::string folder = (std::filesystem::temp_directory_path() / "sprig-fuzz-XXXXXX").string();
    if (::mkdtemp(folder.data()) == nullptr)
        ::abort();
    g_folder = folder;
    std::atexit([] {
        engine::SettingsStore::getInstance()->close();
        std::error_code ignored;
        std::filesystem::remove_all(g_folder, ignored);
    });
    engine::FileUtils::getInstance()->setWritablePath(folder + "/");
    engine::SettingsStore::getInstance()->reopen();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    kz::UserData* user = kz::UserData::getInstance();
    user->importData(fuzz::text(data, size));
    // Whatever the document said, the balances keep their floor.
    if (user->getSilver() < 0 || user->getGold() < 0)
        ::abort();
    return 0;
}
