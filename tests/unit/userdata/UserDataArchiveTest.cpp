/*
 * Tests how backups are packed, unpacked and restored onto the device. The first fixture works on
 * archives in temporary folders: what zip puts in, and which entries and sizes unzip refuses. The
 * second builds a device with one photo and an archive that replaces it, then runs the restore in
 * its two steps, stageRestore into a staging folder and commitRestore into the settings and photo
 * folder. Its tests compare the device's files and settings before and after, also when the run is
 * killed between the steps and launched again.
 */
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "engine/files/FileUtils.h"
#include "engine/settings/SettingsStore.h"

#include "GameTestFixture.h"
#include "KilledAtPoint.h"
#include "TempFolder.h"
#include "ZipTestArchive.h"
#include "kz/UserData.h"
#include "unzip.h"
#include "zipper/Zipper.h"

namespace {

namespace fs = std::filesystem;

class UserDataArchiveTest : public GameTestFixture {
protected:
    static engine::FileUtils* files() { return engine::FileUtils::getInstance(); }
    static std::string read(const std::string& path) { return files()->getStringFromFile(path); }
    // Creates the parent folders first, so tests can name nested paths at once. The argument order
    // is path, then bytes, the reverse of writeStringToFile.
    static void write(const std::string& path, const std::string& bytes) {
        ASSERT_TRUE(files()->createDirectory(fs::path(path).parent_path().string()));
        ASSERT_TRUE(files()->writeStringToFile(bytes, path));
    }
    // Every path below the folder, folders too; empty when the folder is missing.
    static std::vector<std::string> contents(const std::string& folder) {
        // The error_code overloads keep a folder that does not exist from throwing: the iterator
        // starts out equal to end and the list stays empty.
        std::vector<std::string> found;
        std::error_code ignored;
        for (fs::recursive_directory_iterator it(folder, ignored), end; it != end;
             it.increment(ignored))
            found.push_back(it->path().string());
        return found;
    }
};

TEST_F(UserDataArchiveTest, ZipPacksFlatAndAddsToAnExistingArchive) {
    TempFolder work;
    write(work / "backup/data.json", "{}");
    write(work / "backup/p1.png", "one");
    write(work / "backup/sub/p2.png", "two");
    // The link points to a real photo inside the packed folder, yet the names expected below do
    // not include it: links are skipped, not followed. sub/p2.png is stored as p2.png, without its
    // folder.
    ASSERT_EQ(::symlink((work / "backup/p1.png").c_str(), (work / "backup/link.png").c_str()), 0);
    ASSERT_TRUE(kz::UserData::zip(work / "backup/", work / "backup.zip"));
    EXPECT_EQ(ZipTestArchive::names(work / "backup.zip"),
              (std::vector<std::string>{"data.json", "p1.png", "p2.png"}));

    write(work / "more/p3.png", "three");
    // Zipping to an existing archive appends, so the three earlier entries stay ahead of p3.png.
    ASSERT_TRUE(kz::UserData::zip(work / "more/", work / "backup.zip"));
    EXPECT_EQ(ZipTestArchive::names(work / "backup.zip"),
              (std::vector<std::string>{"data.json", "p1.png", "p2.png", "p3.png"}));

    // Our archives carry no password: any one opens them, the empty one too.
    for (const char* password : {"", "A1B2C3"}) {
        SCOPED_TRACE(password);
        TempFolder restored;
        std::string destination = restored.path() + "files";
        ASSERT_TRUE(kz::UserData::unzip(work / "backup.zip", destination, password));
        EXPECT_EQ(read(destination + "/p2.png"), "two");
        EXPECT_EQ(read(destination + "/p3.png"), "three");
        EXPECT_EQ(read(destination + "/data.json"), "{}");
    }
    // The folder for the archive has to exist already; zip reports failure instead of creating it.
    EXPECT_FALSE(kz::UserData::zip(work / "backup/", work / "missing/folder/backup.zip"));

    // Every entry deflated at the highest level (minizip marks levels 8 and 9 in the flags).
    unzFile archive = unzOpen64((work / "backup.zip").c_str());
    ASSERT_NE(archive, nullptr);
    for (int status = unzGoToFirstFile(archive); status == UNZ_OK;
         status = unzGoToNextFile(archive)) {
        unz_file_info64 info{};
        ASSERT_EQ(unzGetCurrentFileInfo64(archive, &info, nullptr, 0, nullptr, 0, nullptr, 0),
                  UNZ_OK);
        EXPECT_EQ(info.compression_method, static_cast<uLong>(Z_DEFLATED));
        // The mask 6 picks bits 1 and 2 of the entry's flags, where the deflate level is noted, so
        // other flag bits do not affect the check.
        EXPECT_EQ(info.flag & 6, 2u);
    }
    unzClose(archive);
}

// Each entry's stored (deflated) bytes, by name.
std::map<std::string, std::string> rawEntries(const std::string& path) {
    std::map<std::string, std::string> found;
    unzFile archive = unzOpen64(path.c_str());
    if (archive == nullptr)
        return found;
    for (int status = unzGoToFirstFile(archive); status == UNZ_OK;
         status = unzGoToNextFile(archive)) {
        char name[256] = {};
        unz_file_info64 info{};
        int method = 0;
        int level = 0;
        // The last argument of unzOpenCurrentFile2 asks for raw reading: the bytes come out still
        // deflated, which is why the buffer below is sized by compressed_size. An error ends the
        // walk with the entries found so far.
        if (unzGetCurrentFileInfo64(archive, &info, name, sizeof name, nullptr, 0, nullptr, 0) !=
                UNZ_OK ||
            unzOpenCurrentFile2(archive, &method, &level, 1) != UNZ_OK)
            break;
        std::string bytes(static_cast<size_t>(info.compressed_size), '\0');
        const int got =
            unzReadCurrentFile(archive, bytes.data(), static_cast<unsigned>(bytes.size()));
        unzCloseCurrentFile(archive);
        // A negative count is a read error; it becomes an empty string instead of a huge size.
        bytes.resize(got > 0 ? static_cast<size_t>(got) : 0);
        found[name] = bytes;
    }
    unzClose(archive);
    return found;
}

// More files than are deflated at once, of several sizes: in name order, and each entry the
// very bytes minizip's own level 9 stream makes of it.
TEST_F(UserDataArchiveTest, ZipEntriesAreMinizipsOwnDeflateInNameOrder) {
    TempFolder work;
    std::vector<ZipTestArchive::Entry> entries;
    std::vector<std::string> names;
    for (int index = 0; index < 40; ++index) {
        std::string bytes;
        // Sizes grow with the square of the index: file 0 is empty, file 1 has 7 lines and file 39
        // has 39 * 39 * 7 = 10647. The varying number, such as 4 * 31 % 97 = 27, keeps the lines
        // from being all alike.
        for (int line = 0; line < index * index * 7; ++line)
            bytes += "photo " + std::to_string(index) + " line " + std::to_string(line * 31 % 97);
        char name[16];
        // The leading zero makes name order equal number order; without it p10.png would sort
        // before p2.png and the order check would fail.
        std::snprintf(name, sizeof name, "p%02d.png", index);
        write(work / (std::string("backup/") + name), bytes);
        entries.push_back({name, bytes});
        names.push_back(name);
    }
    ASSERT_TRUE(kz::UserData::zip(work / "backup/", work / "backup.zip"));
    EXPECT_EQ(ZipTestArchive::names(work / "backup.zip"), names);
    ASSERT_TRUE(ZipTestArchive::write(work / "minizip.zip", entries));
    // Equal maps mean equal names and equal deflated bytes. Dates and other header fields are not
    // part of the comparison.
    EXPECT_EQ(rawEntries(work / "backup.zip"), rawEntries(work / "minizip.zip"));
    TempFolder restored;
    ASSERT_TRUE(kz::UserData::unzip(work / "backup.zip", restored.path() + "files", ""));
    for (const ZipTestArchive::Entry& entry : entries)
        EXPECT_EQ(read(restored.path() + "files/" + entry.name), entry.bytes) << entry.name;
}

TEST_F(UserDataArchiveTest, UnzipReplacesFilesAndLinksWithoutFollowingThem) {
    TempFolder work;
    write(work / "outside.txt", "keep");
    write(work / "dest/photo.png", "old");
    write(work / "dest/other.png", "untouched");
    // If unzip opened linked.png for writing, the bytes would go through the link into
    // outside.txt. The link itself has to be replaced by a plain file.
    ASSERT_EQ(::symlink((work / "outside.txt").c_str(), (work / "dest/linked.png").c_str()), 0);
    ASSERT_TRUE(
        ZipTestArchive::write(work / "in.zip", {{"photo.png", "new"}, {"linked.png", "through"}}));

    ASSERT_TRUE(kz::UserData::unzip(work / "in.zip", work / "dest", ""));
    EXPECT_EQ(read(work / "dest/photo.png"), "new");
    EXPECT_EQ(read(work / "dest/other.png"), "untouched");
    EXPECT_EQ(read(work / "outside.txt"), "keep");
    EXPECT_FALSE(fs::is_symlink(work / "dest/linked.png"));
    EXPECT_EQ(read(work / "dest/linked.png"), "through");
    // The three are photo.png, other.png and linked.png; an unfinished temporary file would make a
    // fourth.
    EXPECT_EQ(contents(work / "dest").size(), 3u);  // no part files left behind
}

TEST_F(UserDataArchiveTest, UnzipRefusesEntriesThatAreNotPlainFiles) {
    TempFolder work;
    const std::string absolute = work / "absolute.png";
    struct Case {
        const char* what;
        std::vector<ZipTestArchive::Entry> entries;
    };
    // Some cases put a good entry, ok.png, before the bad one. Since the destination has to end up
    // empty, one bad entry refuses the whole archive, including what came before it.
    const std::vector<Case> cases = {
        {"parent folder", {{"ok.png", "a"}, {"../x", "escaped"}}},
        {"absolute path", {{absolute, "escaped"}}},
        {"folder part", {{"a/b", "nested"}}},
        {"backslash", {{"..\\x", "escaped"}}},
        {"drive letter", {{"C:x.png", "drive"}}},
        {"folder entry", {{"photos/", ""}}},
        {"link", {{"ok.png", "a"}, {"link.png", "../x", S_IFLNK | 0777}}},
        {"device", {{"fifo.png", "", S_IFIFO | 0644}}},
        {"empty name", {{"", "nameless"}}},
        {"the stored settings", {{"settings.sqlite-wal", "forged"}}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        TempFolder case_;
        ASSERT_TRUE(ZipTestArchive::write(case_ / "in.zip", test.entries));
        EXPECT_FALSE(kz::UserData::unzip(case_ / "in.zip", case_ / "dest", "pw"));
        EXPECT_EQ(contents(case_ / "dest"), std::vector<std::string>{});
        // From dest, the entry "../x" would land here, beside the destination.
        EXPECT_FALSE(fs::exists(case_ / "x"));
        EXPECT_FALSE(fs::exists(absolute));
    }
}

TEST_F(UserDataArchiveTest, UnzipStopsAtTheByteLimits) {
    TempFolder work;
    zipper::UnpackLimits limits;
    limits.maxEntryBytes = 1000;
    limits.maxTotalBytes = 1500;
    limits.maxEntries = 3;
    // One byte over the entry limit of 1000. Two of the 800-byte entries pass that limit one by
    // one but add up to 1600, over the total of 1500.
    const std::string big(1001, 'z');
    const std::string half(800, 'h');
    struct Case {
        const char* what;
        std::vector<ZipTestArchive::Entry> entries;
    };
    const std::vector<Case> cases = {
        {"one entry too big", {{"small.png", "s"}, {"big.png", big}}},
        {"the total too big", {{"a.png", half}, {"b.png", half}}},
        {"too many entries", {{"1", "1"}, {"2", "2"}, {"3", "3"}, {"4", "4"}}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        TempFolder case_;
        ASSERT_TRUE(ZipTestArchive::write(case_ / "in.zip", test.entries));
        // Called directly because unzip takes no limits; small ones let the test reach them with
        // little data.
        EXPECT_FALSE(zipper::unpackArchive(case_ / "in.zip", case_ / "dest", "", limits));
        EXPECT_EQ(contents(case_ / "dest"), std::vector<std::string>{});
    }
    // Each limit reached exactly still unpacks.
    TempFolder atLimits;
    // 1000 + 499 + 1 = 1500 bytes in three entries: the largest entry, the total and the count all
    // sit exactly on their limits.
    ASSERT_TRUE(ZipTestArchive::write(
        atLimits / "in.zip",
        {{"1", std::string(1000, 'a')}, {"2", std::string(499, 'b')}, {"3", "c"}}));
    EXPECT_TRUE(zipper::unpackArchive(atLimits / "in.zip", atLimits / "dest", "", limits));
    EXPECT_EQ(contents(atLimits / "dest").size(), 3u);

    // An entry whose headers understate its size is cut at the stated size, and its
    // checksum then refuses it.
    ASSERT_TRUE(ZipTestArchive::write(work / "lying.zip", {{"bomb.png", big}}));
    std::string bytes = read(work / "lying.zip");
    // A zip states an entry's size twice, in the local header (PK 3 4) and in the central
    // directory (PK 1 2), so both are changed to agree with each other.
    for (const std::string& signature :
         {std::string("PK\x03\x04", 4), std::string("PK\x01\x02", 4)}) {
        const size_t header = bytes.find(signature);
        ASSERT_NE(header, std::string::npos);
        // The uncompressed size starts 22 bytes into a local header and 24 bytes into a central
        // one. The four bytes written there are little-endian and state 10 instead of 1001, well
        // under the entry limit. The explicit length 4 is needed because the string would
        // otherwise end at its first zero byte.
        const size_t sizeField = header + (signature[2] == '\x03' ? 22 : 24);
        bytes.replace(sizeField, 4, std::string("\x0a\x00\x00\x00", 4));
    }
    write(work / "lying.zip", bytes);
    EXPECT_FALSE(zipper::unpackArchive(work / "lying.zip", work / "dest", "", limits));
    EXPECT_FALSE(fs::exists(work / "dest/bomb.png"));
    EXPECT_EQ(contents(work / "dest"), std::vector<std::string>{});
}

TEST_F(UserDataArchiveTest, UnzipOfSomethingElseReturnsFalse) {
    TempFolder work;
    write(work / "notes.zip", "this is a text file, not an archive\n");
    EXPECT_FALSE(kz::UserData::unzip(work / "notes.zip", work / "dest", ""));
    EXPECT_FALSE(kz::UserData::unzip(work / "missing.zip", work / "dest", ""));
    // A download cut short.
    ASSERT_TRUE(ZipTestArchive::write(work / "whole.zip", {{"a.png", std::string(4000, 'a')}}));
    // A zip is read from the record at its end, so keeping just the first 100 bytes takes away
    // what a reader looks for first.
    write(work / "cut.zip", read(work / "whole.zip").substr(0, 100));
    EXPECT_FALSE(kz::UserData::unzip(work / "cut.zip", work / "dest", ""));
    // Stricter than an empty contents(), which is the same for an empty folder and for none: here
    // not even the folder may remain.
    EXPECT_FALSE(fs::exists(work / "dest"));
}

// A restore as the device sees it: its files (the store's aside) and its settings.
class UserDataRestoreTest : public UserDataArchiveTest {
protected:
    void SetUp() override {
        UserDataArchiveTest::SetUp();
        user();
        write(writablePath() + "1.png", "mine");
        user()->savePhotos(CAT, {"1.png"});
        // The archive differs from the device in three ways that the tests can tell apart: it
        // replaces 1.png, adds 2.png and sets silver to 5, where the device has 1000. It lies in a
        // folder of its own, so it does not count among the device's files.
        ASSERT_TRUE(ZipTestArchive::write(
            _archive / "restore.zip",
            {{"data.json", R"({"silver":5,"albums":{"album12":"1.png,2.png"}})"},
             {"1.png", "theirs"},
             {"2.png", "new"}}));
    }
    std::string archive() const { return _archive / "restore.zip"; }

    std::map<std::string, std::string> deviceFiles() const {
        std::map<std::string, std::string> found;
        std::error_code ignored;
        for (fs::recursive_directory_iterator it(writablePath(), ignored), end; it != end;
             it.increment(ignored)) {
            const std::string name = fs::relative(it->path(), writablePath()).string();
            // The store's own files are left out because their bytes may change with any settings
            // write. Folders are listed too, so a staging folder left behind makes a comparison
            // fail.
            if (!engine::SettingsStore::isStoreFile(name))
                found[name] = it->is_regular_file() ? read(it->path().string()) : "(folder)";
        }
        return found;
    }
    static std::vector<engine::SettingsStore::Entry> storedWithout(const char* key) {
        std::vector<engine::SettingsStore::Entry> entries = settings()->entries();
        // Works on a copy of the entries, so nothing is removed from the store itself.
        entries.erase(std::remove_if(entries.begin(), entries.end(),
                                     [key](const auto& entry) { return entry.key == key; }),
                      entries.end());
        return entries;
    }
    void expectImported() {
        EXPECT_EQ(user()->getSilver(), 5);
        EXPECT_EQ(user()->getPhotos(CAT), (std::vector<std::string>{"1.png", "2.png"}));
        // The map has to match exactly, so this also shows that the staging folder and any
        // downloaded archive are gone.
        EXPECT_EQ(deviceFiles(),
                  (std::map<std::string, std::string>{{"1.png", "theirs"}, {"2.png", "new"}}));
        // The mark has to be cleared once the photos are in place, since it is what tells a launch
        // to finish a restore.
        EXPECT_FALSE(settings()->hasKey(kz::KEY_RESTORE_COMMITTED));
    }

    static constexpr int CAT = 12;
    TempFolder _archive;
};

TEST_F(UserDataRestoreTest, ARefusedRestoreChangesNoFileOfTheDevice) {
    const struct {
        const char* what;
        std::vector<ZipTestArchive::Entry> entries;
    } cases[] = {
        {"a broken document", {{"data.json", R"({"silver":5)"}, {"1.png", "theirs"}}},
        {"no document", {{"1.png", "theirs"}}},
        {"a document that is no object", {{"data.json", "[1]"}, {"1.png", "theirs"}}},
        {"a transfer file among the photos",
         {{"data.json", R"({"silver":5})"}, {"1.png", "theirs"}, {"restore.zip", "x"}}},
        {"an entry past the limits",
         {{"data.json", R"({"silver":5})"}, {"1.png", "theirs"}, {"../2.png", "escaped"}}},
    };
    // Taken once, before all the cases, so something left by one refusal would also show in the
    // cases after it.
    const auto files = deviceFiles();
    const auto stored = settings()->entries();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(ZipTestArchive::write(_archive / "refused.zip", c.entries));
        // A refusal may come at either step. Only when staging succeeds does the commit have to
        // refuse; the checks after it hold in both situations.
        if (kz::UserData::stageRestore(_archive / "refused.zip", "")) {
            EXPECT_FALSE(user()->commitRestore());
        }
        EXPECT_EQ(deviceFiles(), files);
        EXPECT_EQ(settings()->entries().size(), stored.size());
        EXPECT_EQ(user()->getSilver(), 1000);
    }
}

// Killed at the worst point, after unpacking and before the commit, the device relaunches as
// it was; killed after the commit, it relaunches wholly restored.
TEST_F(UserDataRestoreTest, ARestoreKilledAroundItsCommitRelaunchesWhollyBeforeOrAfter) {
    const auto files = deviceFiles();
    const auto stored = storedWithout("");
    // The uncommitted pass comes first because it has to leave the device as it was, which gives
    // the second pass the same starting point.
    for (const bool committed : {false, true}) {
        SCOPED_TRACE(committed ? "after the commit" : "before the commit");
        settings()->close();
        const std::optional<char> done = sprigtest::killedAtPoint([&](auto reached) {
            // The && and || stop early: in the first pass commitRestore is not called and the
            // staging result alone is reported, in the second both steps have to succeed.
            reached(kz::UserData::stageRestore(archive(), "") &&
                    (!committed || user()->commitRestore()));
        });
        // The value 1 is the reported true. Without this check a run that failed before the chosen
        // point would look like a kill that changed nothing.
        ASSERT_EQ(done, std::optional<char>(1));
        if (!committed) {
            // Shows that the kill did leave staged files, so the unchanged file list after the
            // relaunch means they were cleared away.
            ASSERT_TRUE(fs::exists(writablePath() + kz::UserData::RESTORE_STAGING_FOLDER));
        }

        relaunch();
        user();
        if (!committed) {
            EXPECT_EQ(deviceFiles(), files);
            EXPECT_EQ(storedWithout("").size(), stored.size());
            EXPECT_EQ(user()->getSilver(), 1000);
            EXPECT_EQ(user()->getPhotos(CAT), std::vector<std::string>{"1.png"});
        } else {
            expectImported();
        }
    }
}

// A kill between the commit and the last photo put in place: the mark makes the next launch
// finish the move, and what a download left is gone too.
TEST_F(UserDataRestoreTest, ALaunchFinishesPuttingTheCommittedPhotosInPlace) {
    ASSERT_TRUE(kz::UserData::stageRestore(archive(), ""));
    {
        // The imported settings and the mark are written inside one batch that ends with this
        // block, so that the mark does not stand without the settings it belongs to.
        engine::SettingsStore::Batch commit;
        ASSERT_TRUE(user()->importData(read(writablePath() + "restore.staging/data.json")));
        settings()->setBoolForKey(kz::KEY_RESTORE_COMMITTED, true);
    }
    ASSERT_TRUE(fs::remove(writablePath() + "restore.staging/data.json"));
    // Builds the halfway state by hand: 2.png is already in place, while the new 1.png still waits
    // in the staging folder and the device holds its old one. The launch has to move what is left
    // and accept that 2.png is no longer staged.
    ASSERT_TRUE(
        files()->renameFile(writablePath() + "restore.staging/2.png", writablePath() + "2.png"));
    write(writablePath() + "restore.zip", "a download");
    relaunch();
    user();
    expectImported();
}

TEST_F(UserDataRestoreTest, ACommittedRestoreReplacesThePhotosAndLeavesNothingStaged) {
    ASSERT_TRUE(kz::UserData::stageRestore(archive(), ""));
    // Staging alone leaves the device's photo as it is; the commit is the step that replaces it.
    EXPECT_EQ(read(writablePath() + "1.png"), "mine");
    ASSERT_TRUE(user()->commitRestore());
    expectImported();
}

}  // namespace
