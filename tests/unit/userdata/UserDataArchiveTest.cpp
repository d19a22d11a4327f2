#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "engine/files/FileUtils.h"

#include "GameTestFixture.h"
#include "TempFolder.h"
#include "ZipTestArchive.h"
#include "kz/UserData.h"
#include "zipper/Zipper.h"

namespace {

namespace fs = std::filesystem;

class UserDataArchiveTest : public GameTestFixture {
protected:
    static engine::FileUtils* files() { return engine::FileUtils::getInstance(); }
    static std::string read(const std::string& path) { return files()->getStringFromFile(path); }
    static void write(const std::string& path, const std::string& bytes) {
        ASSERT_TRUE(files()->createDirectory(fs::path(path).parent_path().string()));
        ASSERT_TRUE(files()->writeStringToFile(bytes, path));
    }
    // Every path below the folder, folders too; empty when the folder is missing.
    static std::vector<std::string> contents(const std::string& folder) {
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
    ASSERT_EQ(::symlink((work / "backup/p1.png").c_str(), (work / "backup/link.png").c_str()), 0);
    ASSERT_TRUE(kz::UserData::zip(work / "backup/", work / "backup.zip"));
    EXPECT_EQ(ZipTestArchive::names(work / "backup.zip"),
              (std::vector<std::string>{"data.json", "p1.png", "p2.png"}));

    write(work / "more/p3.png", "three");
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
    EXPECT_FALSE(kz::UserData::zip(work / "backup/", work / "missing/folder/backup.zip"));
}

TEST_F(UserDataArchiveTest, UnzipReplacesFilesAndLinksWithoutFollowingThem) {
    TempFolder work;
    write(work / "outside.txt", "keep");
    write(work / "dest/photo.png", "old");
    write(work / "dest/other.png", "untouched");
    ASSERT_EQ(::symlink((work / "outside.txt").c_str(), (work / "dest/linked.png").c_str()), 0);
    ASSERT_TRUE(
        ZipTestArchive::write(work / "in.zip", {{"photo.png", "new"}, {"linked.png", "through"}}));

    ASSERT_TRUE(kz::UserData::unzip(work / "in.zip", work / "dest", ""));
    EXPECT_EQ(read(work / "dest/photo.png"), "new");
    EXPECT_EQ(read(work / "dest/other.png"), "untouched");
    EXPECT_EQ(read(work / "outside.txt"), "keep");
    EXPECT_FALSE(fs::is_symlink(work / "dest/linked.png"));
    EXPECT_EQ(read(work / "dest/linked.png"), "through");
    EXPECT_EQ(contents(work / "dest").size(), 3u);  // no part files left behind
}

TEST_F(UserDataArchiveTest, UnzipRefusesEntriesThatAreNotPlainFiles) {
    TempFolder work;
    const std::string absolute = work / "absolute.png";
    struct Case {
        const char* what;
        std::vector<ZipTestArchive::Entry> entries;
    };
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
        EXPECT_FALSE(zipper::unpackArchive(case_ / "in.zip", case_ / "dest", "", limits));
        EXPECT_EQ(contents(case_ / "dest"), std::vector<std::string>{});
    }

    // An entry whose headers understate its size is cut at the stated size, and its
    // checksum then refuses it.
    ASSERT_TRUE(ZipTestArchive::write(work / "lying.zip", {{"bomb.png", big}}));
    std::string bytes = read(work / "lying.zip");
    for (const std::string& signature :
         {std::string("PK\x03\x04", 4), std::string("PK\x01\x02", 4)}) {
        const size_t header = bytes.find(signature);
        ASSERT_NE(header, std::string::npos);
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
    write(work / "cut.zip", read(work / "whole.zip").substr(0, 100));
    EXPECT_FALSE(kz::UserData::unzip(work / "cut.zip", work / "dest", ""));
    EXPECT_FALSE(fs::exists(work / "dest"));
}

}  // namespace
