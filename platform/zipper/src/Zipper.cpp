/*
 * Packs the files of a folder into a flat zip archive and unpacks such archives under limits.
 * Packing deflates files on worker threads into memory, while the calling thread alone writes the
 * results to the archive as raw entries. Unpacking walks the archive twice: checkEntries judges
 * the directory without writing, then extractCurrent inflates one entry at a time into a temporary
 * file and renames it. The byte total is carried from entry to entry, and the first failure ends
 * either job.
 */
#include "zipper/Zipper.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <deque>
#include <filesystem>
#include <fstream>
#include <future>
#include <iterator>
#include <thread>
#include <vector>

#include <sys/stat.h>

#include "unzip.h"
#include "zip.h"

namespace fs = std::filesystem;

namespace zipper {
namespace {

constexpr int DEFLATE_LEVEL = 9;
constexpr size_t CHUNK = 64 * 1024;
constexpr size_t NAME_LIMIT = 1024;
// One entry is deflated in one call, whose counts are 32 bits.
constexpr size_t DEFLATE_SIZE_LIMIT = 0xffffffffu;
// The "made by" host of entries whose high external attributes hold a Unix mode.
constexpr unsigned HOST_UNIX = 3;
constexpr unsigned long DOS_DIRECTORY = 0x10;

zip_fileinfo entryInfo(const fs::path& file) {
    zip_fileinfo info{};
    struct stat status {};
    if (::stat(file.c_str(), &status) == 0) {
        struct tm local {};
        localtime_r(&status.st_mtime, &local);
        info.tmz_date.tm_sec = static_cast<uInt>(local.tm_sec);
        info.tmz_date.tm_min = static_cast<uInt>(local.tm_min);
        info.tmz_date.tm_hour = static_cast<uInt>(local.tm_hour);
        info.tmz_date.tm_mday = static_cast<uInt>(local.tm_mday);
        info.tmz_date.tm_mon = static_cast<uInt>(local.tm_mon);
        // tm counts years from 1900 and minizip is given the full year: 124 becomes 2024. Months
        // count from 0 in both, so tm_mon is passed unchanged.
        info.tmz_date.tm_year = static_cast<uInt>(local.tm_year + 1900);
    }
    return info;
}

// One file read and deflated, ready to be written as a raw entry.
struct PackedFile {
    bool ok = false;
    std::vector<unsigned char> deflated;
    uint64_t size = 0;
    uLong crc = 0;
};

// Raw deflate as minizip's own entries use it (no zlib header, default memory level and
// strategy), so an entry is the same bytes whether deflated here or by minizip.
bool deflateAll(const std::vector<unsigned char>& input, std::vector<unsigned char>* out) {
    z_stream stream{};
    if (deflateInit2(&stream, DEFLATE_LEVEL, Z_DEFLATED, -MAX_WBITS, DEF_MEM_LEVEL,
                     Z_DEFAULT_STRATEGY) != Z_OK)
        return false;
    // deflateBound gives room for the whole result, which a single deflate call with Z_FINISH
    // needs; if it ran out, the status would not be Z_STREAM_END.
    out->resize(deflateBound(&stream, static_cast<uLong>(input.size())) + 16);
    stream.next_in = const_cast<unsigned char*>(input.data());
    stream.avail_in = static_cast<uInt>(input.size());
    stream.next_out = out->data();
    stream.avail_out = static_cast<uInt>(out->size());
    const int status = deflate(&stream, Z_FINISH);
    out->resize(stream.total_out);
    // deflateEnd comes first in the test so that the stream is freed even after a failed deflate.
    return deflateEnd(&stream) == Z_OK && status == Z_STREAM_END;
}

PackedFile packFile(const fs::path& file) {
    PackedFile packed;
    std::ifstream in(file, std::ios::binary);
    if (!in)
        return packed;
    std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)),
                                     std::istreambuf_iterator<char>());
    if (in.bad() || bytes.size() >= DEFLATE_SIZE_LIMIT)
        return packed;
    packed.size = bytes.size();
    // The checksum covers the file's own bytes, not the deflated ones, as the zip format requires.
    packed.crc = crc32(crc32(0L, Z_NULL, 0), bytes.data(), static_cast<uInt>(bytes.size()));
    packed.ok = deflateAll(bytes, &packed.deflated);
    return packed;
}

bool addPacked(zipFile archive, const fs::path& file, const PackedFile& packed) {
    if (!packed.ok)
        return false;
    const zip_fileinfo info = entryInfo(file);
    const std::string name = file.filename().string();
    // The 1 before the last argument asks for a raw entry: minizip stores the bytes as they come,
    // without deflating them again.
    if (zipOpenNewFileInZip2_64(archive, name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr,
                                Z_DEFLATED, DEFLATE_LEVEL, 1, 0) != ZIP_OK)
        return false;
    bool written = true;
    for (size_t offset = 0; written && offset < packed.deflated.size(); offset += CHUNK) {
        const size_t length = std::min(CHUNK, packed.deflated.size() - offset);
        written = zipWriteInFileInZip(archive, packed.deflated.data() + offset,
                                      static_cast<unsigned>(length)) == ZIP_OK;
    }
    // A raw entry is closed with the plain size and checksum, which minizip cannot work out from
    // deflated bytes. Closing comes first in the test, so it also happens after a failed write.
    return zipCloseFileInZipRaw64(archive, packed.size, packed.crc) == ZIP_OK && written;
}

// Makes what was written to the file durable; false when it cannot be opened or synced.
bool syncFile(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool synced = ::fsync(fd) == 0;
    return ::close(fd) == 0 && synced;
}

// The current entry's name, or false when it does not fit or holds a zero byte.
bool currentEntry(unzFile archive, unz_file_info64* info, std::string* name) {
    char buffer[NAME_LIMIT + 1] = {};
    if (unzGetCurrentFileInfo64(archive, info, buffer, sizeof buffer, nullptr, 0, nullptr, 0) !=
        UNZ_OK)
        return false;
    // minizip cuts a longer name to the buffer but reports its full length here, so a name of 1025
    // bytes is refused instead of shortened.
    if (info->size_filename > NAME_LIMIT)
        return false;
    // Assigned by length: a plain C string would end at a zero byte and hide the rest from the
    // test below.
    name->assign(buffer, info->size_filename);
    return name->find('\0') == std::string::npos;
}

bool isPlainFileEntry(const unz_file_info64& info) {
    if ((info.external_fa & DOS_DIRECTORY) != 0)
        return false;
    if ((info.version >> 8) == HOST_UNIX) {
        // The Unix mode sits in the upper 16 bits: 0xA1FF0000 gives 0xA000, a link, and is
        // refused, while 0x81A40000 gives 0x8000, a regular file. An entry that stored no type
        // gives 0 and passes.
        const unsigned long type = (info.external_fa >> 16) & S_IFMT;
        if (type != 0 && type != S_IFREG)
            return false;
    }
    return true;
}

bool isReserved(const std::string& name, const UnpackLimits& limits) {
    return std::any_of(limits.reservedPrefixes.begin(), limits.reservedPrefixes.end(),
                       [&name](const std::string& prefix) { return name.rfind(prefix, 0) == 0; });
}

// Walks the central directory once; nothing is written.
bool checkEntries(unzFile archive, const UnpackLimits& limits) {
    unz_global_info64 global{};
    if (unzGetGlobalInfo64(archive, &global) != UNZ_OK || global.number_entry > limits.maxEntries)
        return false;
    uint64_t declared = 0;
    int status = unzGoToFirstFile(archive);
    while (status == UNZ_OK) {
        unz_file_info64 info{};
        std::string name;
        if (!currentEntry(archive, &info, &name) || !isPlainFileName(name) ||
            isReserved(name, limits) || !isPlainFileEntry(info) ||
            info.uncompressed_size > limits.maxEntryBytes)
            return false;
        // The declared sizes are only an early test; extractCurrent counts the real bytes. With
        // the default limits 32 entries of 32 MiB reach exactly 1 GiB and pass, and one more byte
        // refuses the archive.
        declared += info.uncompressed_size;
        if (declared > limits.maxTotalBytes)
            return false;
        status = unzGoToNextFile(archive);
    }
    return status == UNZ_END_OF_LIST_OF_FILE;
}

// Inflates the current entry into a new file beside the target, then renames it over the
// target. `total` counts the bytes of every entry so far.
bool extractCurrent(unzFile archive, const unz_file_info64& info, const std::string& destination,
                    const std::string& name, const char* password, const UnpackLimits& limits,
                    uint64_t* total) {
    // minizip deciphers whenever it is given a password, so only encrypted entries get it.
    const bool encrypted = (info.flag & 1) != 0;
    if (unzOpenCurrentFilePassword(archive, encrypted ? password : nullptr) != UNZ_OK)
        return false;
    // The temporary file lies in the destination itself, so the rename stays within one folder and
    // replaces the target in one step.
    std::string part = destination + "/." + name + ".part-XXXXXX";
    // mkstemp fills in the X's and creates a file that did not exist before, open to its owner
    // only; the fchmod below widens that.
    const int fd = ::mkstemp(part.data());
    if (fd < 0) {
        unzCloseCurrentFile(archive);
        return false;
    }
    ::fchmod(fd, 0644);
    std::vector<char> buffer(CHUNK);
    uint64_t entryBytes = 0;
    bool ok = true;
    for (;;) {
        const int got = unzReadCurrentFile(archive, buffer.data(), static_cast<unsigned>(CHUNK));
        if (got == 0)
            break;
        if (got < 0) {
            ok = false;
            break;
        }
        entryBytes += static_cast<uint64_t>(got);
        *total += static_cast<uint64_t>(got);
        // Tested before the write, so the chunk that passes a limit never reaches the disk.
        if (entryBytes > limits.maxEntryBytes || *total > limits.maxTotalBytes) {
            ok = false;
            break;
        }
        for (ssize_t offset = 0; ok && offset < got;) {
            const ssize_t wrote =
                ::write(fd, buffer.data() + offset, static_cast<size_t>(got - offset));
            ok = wrote > 0;
            offset += wrote > 0 ? wrote : 0;
        }
        if (!ok)
            break;
    }
    // A damaged entry shows itself here, through its checksum.
    ok = unzCloseCurrentFile(archive) == UNZ_OK && ok;
    ok = ::close(fd) == 0 && ok;
    // An entry with the same name as an earlier one replaces its file, so the last one stays.
    const std::string target = destination + "/" + name;
    if (ok)
        ok = ::rename(part.c_str(), target.c_str()) == 0;
    if (!ok)
        ::unlink(part.c_str());
    return ok;
}

}  // namespace

bool isPlainFileName(const std::string& name) {
    if (name.empty() || name == "." || name.find("..") != std::string::npos)
        return false;
    return std::none_of(name.begin(), name.end(), [](char c) {
        // Where char is signed, a UTF-8 byte such as 0xC3 would be negative and count as a control
        // character without this cast.
        const unsigned char byte = static_cast<unsigned char>(c);
        return c == '/' || c == '\\' || c == ':' || byte < 0x20 || byte == 0x7f;
    });
}

bool packFolder(const std::string& folder, const std::string& archive) {
    std::error_code error;
    std::vector<fs::path> files;
    for (fs::recursive_directory_iterator it(folder, error), end; !error && it != end;
         it.increment(error)) {
        // is_regular_file follows links, so links need their own test.
        if (it->is_regular_file(error) && !it->is_symlink(error))
            files.push_back(it->path());
    }
    if (error)
        return false;
    std::sort(files.begin(), files.end());

    const int mode = fs::exists(archive, error) ? APPEND_STATUS_ADDINZIP : APPEND_STATUS_CREATE;
    zipFile zip = zipOpen64(archive.c_str(), mode);
    if (zip == nullptr)
        return false;
    // Files are deflated on worker threads, a bounded window ahead of the writer, and written
    // in name order, so the archive is the same whatever the threads' timing.
    const size_t window = std::max(2u, std::min(8u, std::thread::hardware_concurrency())) * 2;
    // Holds up to window results: a hardware_concurrency of 4 gives 8, 16 gives 16, and 0
    // (unknown) gives 4.
    std::deque<std::future<PackedFile>> ahead;
    size_t next = 0;
    bool ok = true;
    // The front of ahead belongs to files[index], and files[next] is the next to start. With a
    // window of 8, files 0 to 7 start first, and file 8 once file 0 has been written.
    for (size_t index = 0; index < files.size() && ok; ++index) {
        while (next < files.size() && ahead.size() < window)
            ahead.push_back(std::async(std::launch::async, packFile, files[next++]));
        PackedFile packed = ahead.front().get();
        ahead.pop_front();
        ok = addPacked(zip, files[index], packed);
    }
    for (auto& pending : ahead)
        pending.wait();
    // zipClose writes the central directory, so it must come before the sync; it runs after a
    // failed entry too.
    ok = zipClose(zip, nullptr) == ZIP_OK && ok;
    return ok && syncFile(archive);
}

bool unpackArchive(const std::string& archive, const std::string& destination,
                   const std::string& password, const UnpackLimits& limits) {
    unzFile unz = unzOpen64(archive.c_str());
    if (unz == nullptr)
        return false;
    bool ok = checkEntries(unz, limits);
    if (ok) {
        std::error_code error;
        fs::create_directories(destination, error);
        ok = fs::is_directory(destination, error);
    }
    const char* secret = password.empty() ? nullptr : password.c_str();
    uint64_t total = 0;
    int status = ok ? unzGoToFirstFile(unz) : UNZ_OK;
    while (ok && status == UNZ_OK) {
        unz_file_info64 info{};
        std::string name;
        // The order matters: currentEntry fills info and name before the later tests and
        // extractCurrent read them.
        ok = currentEntry(unz, &info, &name) && isPlainFileName(name) &&
             !isReserved(name, limits) &&
             extractCurrent(unz, info, destination, name, secret, limits, &total);
        if (ok)
            status = unzGoToNextFile(unz);
    }
    // A walk that stopped for another reason than the end of the list counts as a failure, though
    // the files already renamed into place stay.
    ok = ok && status == UNZ_END_OF_LIST_OF_FILE;
    unzClose(unz);
    return ok;
}

}  // namespace zipper
