/*
 * Runs the file utilities against real files in a scratch folder and checks both their answers and
 * what is left on disk. Each test builds its files with make, which itself goes through the
 * utilities' folder and write calls, and then looks names up, reads, lists, renames or removes.
 * Lookups depend on the resource root and search paths held by the shared instance, so a test sets
 * its search paths before asking for a relative name. Failures are checked through return values,
 * and for writes and renames also through the number of lines logged.
 */
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/files/FileUtils.h"

#include "EngineTestFixture.h"
#include "FileSizeLimit.h"
#include "LogCapture.h"
#include "TempFolder.h"

using engine::FileUtils;

namespace {

// Points the process-wide file utilities at a scratch resource root and writable folder.
class FileUtilsTest : public EngineTestFixture {
protected:
    // Both folders are given without a closing slash; the utilities add it themselves. The base
    // SetUp runs first, so the paths set here are the ones in force during the test.
    void SetUp() override {
        EngineTestFixture::SetUp();
        files->setResourceRoot(root.path() + "res-root");
        files->setWritablePath(root.path() + "writable");
    }

    // Creates a file (and its folders) below the scratch folder.
    std::string make(const std::string& relative, const std::string& contents) {
        // Cuts the path at its last slash to get the folder, which must exist before the write:
        // "tree/a/z.txt" first creates "tree/a". A failed write is reported with EXPECT, since
        // ASSERT returns no value and cannot be used in a method that returns a string.
        const std::string full = root / relative;
        files->createDirectory(full.substr(0, full.find_last_of('/')));
        EXPECT_TRUE(files->writeStringToFile(contents, full)) << full;
        return full;
    }

    TempFolder root;
    // Points to the shared instance and does not own it.
    FileUtils* files = FileUtils::getInstance();
};

TEST_F(FileUtilsTest, SearchPathsAreTriedInOrderThenTheRoot) {
    // both.png exists in three places with different contents, so the text read back tells which
    // folder won.
    make("res-root/res/both.png", "from res");
    make("res-root/sounds/both.png", "from sounds");
    make("res-root/sounds/only-sounds.mp3", "sound");
    make("res-root/both.png", "from root");
    make("res-root/root-only.txt", "root");
    const std::string outside = make("elsewhere/abs.txt", "absolute folder");
    // The first two folders are relative and are looked up below the resource root; the third is
    // absolute and is used as it stands, which is how abs.txt outside the root is found.
    files->setSearchPaths({"res", "sounds", root.path() + "elsewhere"});

    EXPECT_EQ(files->getSearchPaths(),
              (std::vector<std::string>{"res/", "sounds/", root.path() + "elsewhere/"}));
    EXPECT_EQ(files->fullPathForFilename("both.png"), root / "res-root/res/both.png");
    EXPECT_EQ(files->fullPathForFilename("only-sounds.mp3"),
              root / "res-root/sounds/only-sounds.mp3");
    EXPECT_EQ(files->fullPathForFilename("root-only.txt"), root / "res-root/root-only.txt");
    EXPECT_EQ(files->fullPathForFilename("abs.txt"), outside);
    // A name found nowhere, like an empty name, gives an empty path.
    EXPECT_EQ(files->fullPathForFilename("missing.png"), "");
    EXPECT_EQ(files->fullPathForFilename(""), "");
    EXPECT_EQ(files->getStringFromFile("both.png"), "from res");

    // A folder of the same name earlier in the search paths does not hide a file.
    make("res-root/res/shadow.txt/inner", "");
    make("res-root/sounds/shadow.txt", "the file");
    // The path lookup returns the first entry of that name, which is the folder under res. The
    // calls that need a file go on to the next search path and reach the one under sounds, whose
    // text "the file" is 8 bytes long.
    EXPECT_EQ(files->fullPathForFilename("shadow.txt"), root / "res-root/res/shadow.txt");
    EXPECT_EQ(files->getStringFromFile("shadow.txt"), "the file");
    EXPECT_EQ(files->getFileSize("shadow.txt"), 8);
    EXPECT_TRUE(files->isFileExist("shadow.txt"));
    EXPECT_TRUE(files->isDirectoryExist("shadow.txt"));

    files->addSearchPath("sounds", true);  // already present: the order stays
    // Had "sounds" moved to the front, this would read "from sounds".
    EXPECT_EQ(files->getStringFromFile("both.png"), "from res");
    // Replaces the whole list in the opposite order. The read below must follow the new order, so
    // an answer found under the old list may not be reused. Folders that already end in a slash
    // are accepted too.
    files->setSearchPaths({"sounds/", "res/"});
    EXPECT_EQ(files->getStringFromFile("both.png"), "from sounds");
}

TEST_F(FileUtilsTest, AbsolutePathsAreUsedAsTheyAre) {
    const std::string full = make("somewhere/file.bin", "x");
    files->setSearchPaths({"res"});
    // The search paths play no part for an absolute name: it comes back unchanged if it exists and
    // as an empty string if it does not.
    EXPECT_EQ(files->fullPathForFilename(full), full);
    EXPECT_EQ(files->fullPathForFilename(root / "somewhere/none.bin"), "");
    EXPECT_TRUE(files->isFileExist(full));
    // A folder does not count as a file, nor a file as a folder, so the two questions never both
    // hold for one absolute path.
    EXPECT_FALSE(files->isFileExist(root / "somewhere"));
    EXPECT_TRUE(files->isDirectoryExist(root / "somewhere"));
    EXPECT_FALSE(files->isDirectoryExist(full));
}

TEST_F(FileUtilsTest, WritablePathEndsWithSlashAndIsCreated) {
    files->setWritablePath(root.path() + "device/data");
    EXPECT_EQ(files->getWritablePath(), root.path() + "device/data/");
    EXPECT_TRUE(files->isDirectoryExist(root.path() + "device/data"));
    // This path already ends in a slash and must not gain a second one.
    files->setWritablePath(root.path() + "other/");
    EXPECT_EQ(files->getWritablePath(), root.path() + "other/");
}

// A relative folder is taken from the working directory once, so that files made there are
// not later searched for under the resource paths.
TEST_F(FileUtilsTest, RelativeWritablePathBecomesAbsolute) {
    const std::string saved = std::filesystem::current_path().string();
    // The working directory belongs to the whole process. It is the scratch folder only while the
    // relative path is set and is restored before the checks, so a path resolved again later would
    // point somewhere else and fail the comparison.
    std::filesystem::current_path(root.path());
    files->setWritablePath("relative/device");
    std::filesystem::current_path(saved);
    // Both sides are put in normal form, so that spellings such as "a/./b" and "a/b" compare
    // equal; a closing slash survives this.
    const std::string expected =
        std::filesystem::path(root.path()).lexically_normal().string() + "relative/device/";
    EXPECT_EQ(std::filesystem::path(files->getWritablePath()).lexically_normal().string(),
              expected);
    EXPECT_TRUE(files->isDirectoryExist(files->getWritablePath()));
}

TEST_F(FileUtilsTest, WholeFilesRoundTripBytesAndReplaceOldContents) {
    const std::string path = files->getWritablePath() + "blob.bin";
    // The zero at the front would make a C string of length 0, and the newline and the bytes above
    // 0x7f would suffer from any text conversion. All six bytes have to come back.
    const std::vector<uint8_t> bytes = {0, 1, 0xff, 0, '\n', 0x80};
    ASSERT_TRUE(files->writeDataToFile(bytes, path));
    EXPECT_EQ(files->getDataFromFile(path), bytes);
    EXPECT_EQ(files->getFileSize(path), 6);

    // Writing nothing still leaves a file behind. Reading it succeeds and clears the string passed
    // in, which is why that string starts out filled.
    ASSERT_TRUE(files->writeStringToFile("", path));
    std::string contents = "not cleared";
    EXPECT_TRUE(files->getContents(path, &contents));
    EXPECT_EQ(contents, "");
    // Nothing but the target is left in the folder: the temporary file was renamed.
    EXPECT_EQ(files->listFiles(files->getWritablePath()), std::vector<std::string>{path});

    // A missing file is told from an empty one by this false or by a size of -1; getDataFromFile
    // gives an empty vector for both.
    EXPECT_FALSE(files->getContents(path + ".missing", &contents));
    EXPECT_TRUE(files->getDataFromFile(path + ".missing").empty());
    EXPECT_EQ(files->getFileSize(path + ".missing"), -1);
}

TEST_F(FileUtilsTest, FailedWriteLeavesTheOldFileAndLogsOneLine) {
    const std::string path = files->getWritablePath() + "state.json";
    ASSERT_TRUE(files->writeStringToFile("old contents", path));
    LogCapture log;
    {
        // The limit holds only inside this block. The old file is written before it and read after
        // it, so only the 4096-byte write runs into the 8 bytes allowed.
        FileSizeLimit diskFull(8);
        EXPECT_FALSE(files->writeStringToFile(std::string(4096, 'n'), path));
    }
    EXPECT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(files->getStringFromFile(path), "old contents");
    // The half-written temporary file must be gone as well, not just kept away from the target.
    EXPECT_EQ(files->listFiles(files->getWritablePath()), std::vector<std::string>{path});
}

TEST_F(FileUtilsTest, WritesToPlacesThatCannotHoldAFileFail) {
    const std::string blocker = make("blocker", "a file, not a folder");
    files->createDirectory(root / "a-folder");
    LogCapture log;
    // Four places that cannot take a file: a folder that does not exist, a plain file used as a
    // folder, an existing folder, and the same folder with a closing slash. Each failed write logs
    // one line, hence the 4 below.
    EXPECT_FALSE(files->writeStringToFile("x", root / "no-such-folder/file.txt"));
    EXPECT_FALSE(files->writeStringToFile("x", blocker + "/file.txt"));
    EXPECT_FALSE(files->writeStringToFile("x", root / "a-folder"));
    EXPECT_FALSE(files->writeStringToFile("x", root / "a-folder/"));
    EXPECT_EQ(log.lines().size(), 4u);
    // The failed writes must leave what stood in their way untouched.
    EXPECT_TRUE(files->isDirectoryExist(root / "a-folder"));
    EXPECT_EQ(files->getStringFromFile(blocker), "a file, not a folder");
}

TEST_F(FileUtilsTest, ListingIsRecursiveSortedAndMarksFolders) {
    const std::string top = root / "tree/";
    make("tree/b.txt", "b");
    make("tree/a/z.txt", "z");
    make("tree/a/deeper/y.txt", "y");
    ASSERT_TRUE(files->createDirectory(top + "empty"));

    // The order is that of the full paths: "a/" comes before what it holds, and "a/deeper/" before
    // "a/z.txt" because d sorts before z. Folders end in a slash, so an empty one can still be
    // told from a file.
    EXPECT_EQ(files->listFilesRecursively(top),
              (std::vector<std::string>{top + "a/", top + "a/deeper/", top + "a/deeper/y.txt",
                                        top + "a/z.txt", top + "b.txt", top + "empty/"}));
    // The folder is named without its closing slash here, yet the entries come back with the same
    // prefix.
    EXPECT_EQ(files->listFiles(root / "tree"),
              (std::vector<std::string>{top + "a/", top + "b.txt", top + "empty/"}));
    EXPECT_TRUE(files->listFilesRecursively(root / "none").empty());
}

TEST_F(FileUtilsTest, FoldersAreCreatedWithParentsAndRemovedWithContents) {
    const std::string deep = root / "x/y/z";
    EXPECT_TRUE(files->createDirectory(deep));
    EXPECT_TRUE(files->createDirectory(deep));  // already there
    make("x/y/z/file.txt", "data");
    make("x/top.txt", "data");

    // The refusal leaves the folder and its contents in place for the next call, which removes the
    // tree from the top.
    EXPECT_FALSE(files->removeFile(root / "x/y"));  // a folder is not a file
    EXPECT_TRUE(files->removeDirectory(root / "x/"));
    EXPECT_FALSE(files->isDirectoryExist(root / "x"));
    // Removing a folder that is already gone is a failure, unlike creating one that is already
    // there.
    EXPECT_FALSE(files->removeDirectory(root / "x"));
    // make returns the path of a plain file, so a folder below it cannot be created.
    EXPECT_FALSE(files->createDirectory(make("plain", "file") + "/sub"));
}

TEST_F(FileUtilsTest, RemoveAndRenameFiles) {
    const std::string from = make("from.txt", "moved");
    const std::string to = make("to.txt", "replaced");
    // The target exists already and is replaced; its old text must not survive.
    EXPECT_TRUE(files->renameFile(from, to));
    EXPECT_FALSE(files->isFileExist(from));
    EXPECT_EQ(files->getStringFromFile(to), "moved");

    // Capture starts after the good rename, so the one line counted belongs to the rename whose
    // source is gone.
    LogCapture log;
    EXPECT_FALSE(files->renameFile(from, to));
    EXPECT_EQ(log.lines().size(), 1u);
    EXPECT_TRUE(files->removeFile(to));
    EXPECT_FALSE(files->removeFile(to));
}

}  // namespace
