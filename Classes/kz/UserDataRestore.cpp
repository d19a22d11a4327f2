// Restoring a backup archive: unpacked into a staging folder, checked there, then committed as
// one settings group that also marks the staged photos as due to be put in place.
#include <filesystem>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/files/FileUtils.h"
#include "engine/render/TextureCache.h"
#include "engine/settings/SettingsStore.h"

#include "kz/UserData.h"

namespace kz {
namespace {

engine::SettingsStore* store() {
    return engine::SettingsStore::getInstance();
}

engine::FileUtils* files() {
    return engine::FileUtils::getInstance();
}

std::string stagingFolder() {
    return files()->getWritablePath() + UserData::RESTORE_STAGING_FOLDER + "/";
}

// The names directly in the staging folder, and whether each is a regular file.
std::vector<std::pair<std::string, bool>> stagedEntries(const std::string& staging) {
    std::vector<std::pair<std::string, bool>> entries;
    std::error_code error;
    for (std::filesystem::directory_iterator it(staging, error), end; !error && it != end;
         it.increment(error)) {
        entries.emplace_back(
            it->path().filename().string(),
            it->symlink_status(error).type() == std::filesystem::file_type::regular);
    }
    return entries;
}

// The document and nothing but photos that may stand in the writable folder.
bool stagedEntriesAreSound(const std::string& staging) {
    bool document = false;
    for (const auto& [name, regular] : stagedEntries(staging)) {
        if (!regular)
            return false;
        if (name == UserData::RESTORE_DOCUMENT)
            document = true;
        else if (!UserData::isPhotoName(name))
            return false;
    }
    return document;
}

}  // namespace

void UserData::discardRestore() {
    const std::string staging = stagingFolder();
    if (files()->isDirectoryExist(staging))
        files()->removeDirectory(staging);
}

bool UserData::stageRestore(const std::string& archive, const std::string& password) {
    discardRestore();
    const std::string staging = stagingFolder();
    if (!unzip(archive, staging.substr(0, staging.size() - 1), password)) {
        discardRestore();
        return false;
    }
    return true;
}

bool UserData::commitRestore() {
    const std::string staging = stagingFolder();
    bool committed = stagedEntriesAreSound(staging);
    if (committed) {
        const std::string document = files()->getStringFromFile(staging + RESTORE_DOCUMENT);
        // The import and the mark are one group: a kill leaves neither or both, and the mark
        // makes the next launch put the photos in place.
        engine::SettingsStore::Batch oneStep;
        committed = !document.empty() && importData(document) &&
                    store()->setBoolForKey(KEY_RESTORE_COMMITTED, true);
    }
    // A group that failed is undone whole, its mark with it.
    if (!committed || !store()->getBoolForKey(KEY_RESTORE_COMMITTED)) {
        discardRestore();
        return false;
    }
    placeRestoredPhotos();
    return true;
}

void UserData::placeRestoredPhotos() {
    const std::string writable = files()->getWritablePath();
    const std::string staging = stagingFolder();
    for (const auto& [name, regular] : stagedEntries(staging)) {
        if (!regular || name == RESTORE_DOCUMENT || !isPhotoName(name))
            continue;
        if (!files()->renameFile(staging + name, writable + name))
            engine::log("UserData: the restored photo \"%s\" could not be put in place",
                        name.c_str());
        // A picture shown before under this name is read afresh.
        engine::TextureCache::getInstance()->removeTextureForKey(writable + name);
    }
    discardRestore();
    store()->deleteValueForKey(KEY_RESTORE_COMMITTED);
}

void UserData::recoverRestore() {
    if (store()->getBoolForKey(KEY_RESTORE_COMMITTED))
        placeRestoredPhotos();
    else
        discardRestore();
    // A download or a document a killed restore left behind is never read again.
    removeRestoreLeftovers();
}

void UserData::removeRestoreLeftovers() {
    const std::string writable = files()->getWritablePath();
    for (const char* name : {RESTORE_ARCHIVE, RESTORE_DOCUMENT}) {
        if (files()->isFileExist(writable + name))
            files()->removeFile(writable + name);
    }
}

}  // namespace kz
