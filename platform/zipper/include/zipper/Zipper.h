#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace zipper {

// What one unpacking may write. Archives come from the network, so the inflated bytes are
// counted as they come out, whatever the entry headers claim.
struct UnpackLimits {
    uint64_t maxEntryBytes = 32ull << 20;
    uint64_t maxTotalBytes = 1ull << 30;
    uint64_t maxEntries = 4096;
    // Names the destination keeps for itself (a prefix each): an entry starting with one
    // refuses the archive like a bad name.
    std::vector<std::string> reservedPrefixes;
};

// A bare file name that stays in the folder it is joined to: not empty, not "." or "..",
// without "/", "\", ":" (drive letters), ".." or control characters.
bool isPlainFileName(const std::string& name);

// Adds every regular file below `folder` (sub-folders too; links are not followed) to
// `archive` as an entry named by the file's name alone, deflated at level 9, unencrypted.
// An existing archive keeps its entries. Files are taken in name order (and deflated on
// several threads). The archive is synced to disk before this returns. False when the
// archive cannot be opened or synced, or a file (under 4 GiB each) cannot be read or added.
bool packFolder(const std::string& folder, const std::string& archive);

// Writes every entry of `archive` to destination + "/" + its name, replacing files of that
// name; the destination folder is created when missing. `password` opens encrypted entries
// and is ignored by the others. Every entry is checked before anything is written: a name
// that is not a plain file name, a link, a folder or any other non-file entry, or more
// entries than the limit refuse the whole archive. An entry that inflates past its limit,
// or past the total, stops the extraction; entries written before stay, the one being
// written does not. Each file is written aside and renamed into place, so a link already in
// the destination is replaced, never followed. False on every refusal and on any read or
// write error.
bool unpackArchive(const std::string& archive, const std::string& destination,
                   const std::string& password, const UnpackLimits& limits = UnpackLimits());

}  // namespace zipper
