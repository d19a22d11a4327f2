#pragma once

#include <string>
#include <utility>

#include "transfer/Storage.h"

namespace servers {

// The archives as files NAME.zip under one folder. Names are the service's own: lower-case
// letters, digits and "/" between parts, never "." or an empty part. Uploads are spooled on
// the same file system and linked into place.
class FolderArchiveStore : public ArchiveStore {
public:
    explicit FolderArchiveStore(std::string folder) : _folder(std::move(folder)) {}

    // Makes the folder when it is missing and removes the pieces of writes a stopped process
    // left; false, with the reason, when it cannot.
    bool prepare(std::string* error);

    bool put(const std::string& name, const std::string& file, std::string* error) override;
    std::unique_ptr<ArchiveReader> open(const std::string& name) override;
    bool remove(const std::string& name) override;
    bool strays(std::int64_t seconds, std::vector<std::string>* names) override;

    static bool isValidName(const std::string& name);

private:
    std::string pathOf(const std::string& name) const { return _folder + "/" + name + ".zip"; }

    std::string _folder;
};

// Removes the files named "*.part-*" under `folder`, left by writes that a kill cut short.
void removeUnfinishedFiles(const std::string& folder);

}  // namespace servers
