#pragma once

#include <string>
#include <utility>

#include "transfer/Storage.h"

namespace servers {

// The archives as files NAME.zip under one folder. Names are the service's own: lower-case
// letters, digits and "/" between parts, never "." or an empty part.
class FolderArchiveStore : public ArchiveStore {
public:
    explicit FolderArchiveStore(std::string folder) : _folder(std::move(folder)) {}

    // Makes the folder when it is missing; false, with the reason, when it cannot.
    bool prepare(std::string* error);

    bool put(const std::string& name, const std::string& bytes) override;
    bool get(const std::string& name, std::string* bytes) override;
    bool remove(const std::string& name) override;

    static bool isValidName(const std::string& name);

private:
    std::string pathOf(const std::string& name) const { return _folder + "/" + name + ".zip"; }

    std::string _folder;
};

}  // namespace servers
