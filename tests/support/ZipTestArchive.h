#pragma once

#include <string>
#include <vector>

#include <sys/stat.h>

#include "unzip.h"
#include "zip.h"

// Archives written entry by entry with minizip, shaped as a test needs them: odd names,
// Unix file types, any content.
class ZipTestArchive {
public:
    struct Entry {
        std::string name;
        std::string bytes;
        unsigned unixMode = 0;  // e.g. S_IFLNK | 0777; 0 writes a plain MS-DOS entry
    };

    static bool write(const std::string& path, const std::vector<Entry>& entries) {
        zipFile zip = zipOpen64(path.c_str(), APPEND_STATUS_CREATE);
        if (zip == nullptr)
            return false;
        bool ok = true;
        for (const Entry& entry : entries) {
            zip_fileinfo info{};
            info.external_fa = static_cast<uLong>(entry.unixMode) << 16;
            const uLong madeBy = entry.unixMode != 0 ? (3u << 8) | 20u : 20u;
            ok = ok &&
                 zipOpenNewFileInZip4_64(zip, entry.name.c_str(), &info, nullptr, 0, nullptr, 0,
                                         nullptr, Z_DEFLATED, 9, 0, -MAX_WBITS, DEF_MEM_LEVEL,
                                         Z_DEFAULT_STRATEGY, nullptr, 0, madeBy, 0, 0) == ZIP_OK &&
                 zipWriteInFileInZip(zip, entry.bytes.data(),
                                     static_cast<unsigned>(entry.bytes.size())) == ZIP_OK &&
                 zipCloseFileInZip(zip) == ZIP_OK;
        }
        return zipClose(zip, nullptr) == ZIP_OK && ok;
    }

    // Entry names in archive order; empty when the file is not an archive.
    static std::vector<std::string> names(const std::string& path) {
        std::vector<std::string> found;
        unzFile unz = unzOpen64(path.c_str());
        if (unz == nullptr)
            return found;
        for (int status = unzGoToFirstFile(unz); status == UNZ_OK; status = unzGoToNextFile(unz)) {
            char name[512] = {};
            unz_file_info64 info{};
            if (unzGetCurrentFileInfo64(unz, &info, name, sizeof name, nullptr, 0, nullptr, 0) ==
                UNZ_OK)
                found.emplace_back(name);
        }
        unzClose(unz);
        return found;
    }
};
