/*
 * Checks how command-line words become options, and how a StartUp turns options into the engine's
 * folders, settings store and server addresses. The parsing tests go through parse(). The others
 * call begin() and read the outcome back from FileUtils, SettingsStore and RuntimeSettings, which
 * are shared by the whole process and outlive a single test. For that reason the fixture points
 * them at a temporary folder before a test, and afterwards closes the store, resets the settings
 * and puts changed environment variables back.
 */
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/files/FileUtils.h"
#include "engine/settings/SettingsStore.h"

#include "CommandLine.h"
#include "Config/RuntimeSettings.h"
#include "StartUp.h"
#include "TempFolder.h"

using startup::CommonOptions;
using startup::StartUp;
using startup::WritableDefault;

namespace {

// The program name is passed apart from the words, so a case lists just what a user would type
// after it. The CommandLine is a named local because the parser reads argc and argv from it, so it
// has to live through that call.
bool parse(std::vector<std::string> words, CommonOptions* options, std::string* error) {
    CommandLine line("sprigloam", std::move(words));
    return startup::OptionParser(options).parse(line.argc(), line.argv(), error);
}

TEST(StartUpOptions, ReadsTheCommonFlags) {
    CommonOptions options;
    std::string error;
    ASSERT_TRUE(parse({"--transfer-url", "https://127.0.0.1:9444/app-dm", "--writable", "dev",
                       "--content-url", "https://127.0.0.1:9443", "--resources", "/res"},
                      &options, &error))
        << error;
    // On the command line the transfer address comes before the content address. Each value must
    // land in the field of its own option, whatever the order.
    EXPECT_EQ(options.writable, "dev");
    EXPECT_EQ(options.resources, "/res");
    EXPECT_EQ(options.contentUrl, "https://127.0.0.1:9443");
    EXPECT_EQ(options.transferUrl, "https://127.0.0.1:9444/app-dm");
}

TEST(StartUpOptions, RejectsWhatNoFrontEndTakes) {
    struct Case {
        std::vector<std::string> words;
        const char* message;
    };
    const Case cases[] = {
        {{"--fast", "1"}, "unknown option --fast"},
        // An unknown option is named as such even where a value would be missing.
        {{"--fast"}, "unknown option --fast"},
        {{"--resources", "/res", "--writable"}, "option --writable needs a value"},
        // Without a reader for plain words (the desktop), a word is no option either.
        {{"play.run"}, "unknown option play.run"},
    };
    for (const Case& c : cases) {
        CommonOptions options;
        std::string error;
        EXPECT_FALSE(parse(c.words, &options, &error));
        // A part of the message is matched, so wording around it may change without failing the
        // test. On a mismatch the whole message is printed.
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
    }
}

// Every test starts with the engine on a folder of its own, so nothing touches the user's.
class StartUpTest : public ::testing::Test {
protected:
    // The writable path is set before reopen(), since the store keeps its file in the writable
    // folder. In the other order the store would still be on the folder used earlier.
    void SetUp() override {
        // The final slash matters: the refusal test compares getWritablePath() with this string as
        // it stands and appends "settings.sqlite" to it.
        _before = _folder / "before/";
        engine::FileUtils::getInstance()->setWritablePath(_before);
        engine::FileUtils::getInstance()->setResourceRoot(SPRIG_RESOURCES_DIR);
        engine::SettingsStore::getInstance()->reopen();
        RuntimeSettings::reset();
    }

    void TearDown() override {
        // The store's file lies below _folder, so it is closed here, while that member still
        // exists. Members are destroyed only after TearDown() has run.
        engine::SettingsStore::getInstance()->close();
        RuntimeSettings::reset();
        // Backwards, so that a name set twice ends as it was before the test.
        for (auto it = _savedEnvironment.rbegin(); it != _savedEnvironment.rend(); ++it) {
            const auto& [name, value] = *it;
            // An empty optional means the variable was not set at all, which differs from being
            // set to an empty string: the former is removed again, the latter written back.
            if (value) {
                setenv(name.c_str(), value->c_str(), 1);
            } else {
                unsetenv(name.c_str());
            }
        }
    }

    void setEnvironment(const std::string& name, const std::string& value) {
        const char* old = std::getenv(name.c_str());
        // The old value is copied into a string before setenv() runs, because the pointer from
        // getenv() may no longer be valid once the environment changes.
        _savedEnvironment.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
        setenv(name.c_str(), value.c_str(), 1);
    }

    // Makes a regular file whose path can stand where a parent folder is expected. The stream is a
    // temporary, so the file is written and closed by the end of that statement.
    std::string writeFile(const std::string& name) {
        std::string path = _folder / name;
        std::ofstream(path) << "not a folder";
        return path;
    }

    TempFolder _folder;
    std::string _before;
    // One entry for each setEnvironment() call, oldest first, holding what the variable was just
    // before that call.
    std::vector<std::pair<std::string, std::optional<std::string>>> _savedEnvironment;
};

TEST_F(StartUpTest, PointsTheEngineAtTheFoldersAndServersGiven) {
    CommonOptions options;
    options.writable = _folder / "device";
    options.resources = SPRIG_RESOURCES_DIR;
    options.contentUrl = "https://127.0.0.1:9443";
    // Read before begin(), so the check below notices if the empty transferUrl of these options
    // replaces the address.
    const std::string buildTransferUrl = RuntimeSettings::transferBaseUrl();
    StartUp startUp;
    std::string error;
    ASSERT_TRUE(startUp.begin(options, WritableDefault::FRESH_TEMPORARY, &error)) << error;

    engine::FileUtils* files = engine::FileUtils::getInstance();
    // The folder was named without a final slash and is reported with one, so a file name can be
    // appended directly.
    EXPECT_EQ(files->getWritablePath(), _folder / "device/");
    EXPECT_EQ(startUp.writableFolder(), _folder / "device/");
    // The default passed to begin() was FRESH_TEMPORARY, but it applies only where no folder is
    // named.
    EXPECT_FALSE(startUp.writableFolderIsTemporary());
    EXPECT_TRUE(files->isDirectoryExist(_folder / "device"));
    EXPECT_EQ(files->getResourceRoot(), std::string(SPRIG_RESOURCES_DIR) + "/");
    EXPECT_EQ(RuntimeSettings::contentBaseUrl(), "https://127.0.0.1:9443");
    // Not given: the build's address stays.
    EXPECT_EQ(RuntimeSettings::transferBaseUrl(), buildTransferUrl);

    // A folder that was asked for is the device across launches: it stays.
    startUp.end();
    EXPECT_TRUE(files->isDirectoryExist(_folder / "device"));
}

TEST_F(StartUpTest, TheSettingsStoreFollowsTheWritableFolder) {
    engine::SettingsStore* store = engine::SettingsStore::getInstance();
    // A value in the old folder's store. If begin() changed the path but kept the old file open,
    // the hasKey() check after it would still find this value.
    ASSERT_TRUE(store->setStringForKey("device", "before"));

    CommonOptions first;
    first.writable = _folder / "first";
    StartUp startUp;
    std::string error;
    ASSERT_TRUE(startUp.begin(first, WritableDefault::USER_DATA, &error)) << error;
    EXPECT_EQ(store->getPath(), _folder / "first/settings.sqlite");
    EXPECT_FALSE(store->hasKey("device"));
    ASSERT_TRUE(store->setStringForKey("device", "first"));

    CommonOptions second;
    second.writable = _folder / "second";
    // This StartUp is a temporary and is gone after the statement, yet the checks below still find
    // the store on its folder: the engine's state does not depend on the object staying alive.
    ASSERT_TRUE(StartUp().begin(second, WritableDefault::USER_DATA, &error)) << error;
    EXPECT_EQ(store->getPath(), _folder / "second/settings.sqlite");
    EXPECT_FALSE(store->hasKey("device"));

    // Going back to the first folder must bring back the value written there, so moving to another
    // folder has to leave the earlier file intact.
    ASSERT_TRUE(StartUp().begin(first, WritableDefault::USER_DATA, &error)) << error;
    EXPECT_EQ(store->getStringForKey("device"), "first");
}

TEST_F(StartUpTest, EachFrontEndHasItsOwnWritableDefault) {
    setEnvironment("XDG_DATA_HOME", _folder / "data");
    setEnvironment("TMPDIR", _folder / "tmp");
    // Just tmp is made beforehand. The data folder is not, so the desktop's begin() has to create
    // both levels of data/sprigloam.
    ASSERT_TRUE(engine::FileUtils::getInstance()->createDirectory(_folder / "tmp"));
    std::string error;

    StartUp desktop;
    ASSERT_TRUE(desktop.begin(CommonOptions(), WritableDefault::USER_DATA, &error)) << error;
    EXPECT_EQ(desktop.writableFolder(), _folder / "data/sprigloam/");
    EXPECT_FALSE(desktop.writableFolderIsTemporary());

    StartUp runner;
    ASSERT_TRUE(runner.begin(CommonOptions(), WritableDefault::FRESH_TEMPORARY, &error)) << error;
    const std::string temporary = runner.writableFolder();
    // With position 0, rfind() can match at the very start only, which makes this a test for a
    // prefix. The rest of the folder's name is left open.
    EXPECT_EQ(temporary.rfind(_folder / "tmp/sprigloam-run-", 0), 0u) << temporary;
    EXPECT_TRUE(runner.writableFolderIsTemporary());
    // Storing a value puts a file into the folder, so end() has to remove a folder that is not
    // empty.
    ASSERT_TRUE(engine::SettingsStore::getInstance()->setBoolForKey("played", true));
    EXPECT_TRUE(std::filesystem::exists(temporary + "settings.sqlite"));

    // Nobody asked to keep the runner's device: it goes, and the desktop's stays.
    runner.end();
    EXPECT_FALSE(std::filesystem::exists(temporary));
    desktop.end();
    EXPECT_TRUE(std::filesystem::is_directory(_folder / "data/sprigloam"));
}

TEST_F(StartUpTest, RefusesFoldersItCannotUseAndChangesNothing) {
    const std::string file = writeFile("file");
    struct Case {
        const char* name;
        std::string writable;
        std::string resources;
        std::string tmpdir;
        std::string message;
    };
    // A path below a regular file cannot be created whatever rights the process has, so these
    // cases also hold for root, which a folder without write permission would not.
    const Case cases[] = {
        {"writable below a file", file + "/device", "", "",
         "cannot create the writable folder \"" + file + "/device\""},
        {"no temporary folder", "", "", file + "/tmp",
         "cannot create a temporary writable folder in \"" + file + "/tmp\""},
        {"resources not there", _folder / "device", _folder / "missing", "",
         "the resources folder \"" + (_folder / "missing") + "\" does not exist"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The TMPDIR of the second case stays set during the third. That does no harm there, as
        // the third names its own writable folder.
        if (!c.tmpdir.empty())
            setEnvironment("TMPDIR", c.tmpdir);
        CommonOptions options;
        options.writable = c.writable;
        options.resources = c.resources;
        // An address goes along in each case so that the check below can tell whether begin()
        // applied it before refusing.
        options.contentUrl = "https://127.0.0.1:1";
        StartUp startUp;
        std::string error;
        EXPECT_FALSE(startUp.begin(options, WritableDefault::FRESH_TEMPORARY, &error));
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
        EXPECT_TRUE(startUp.writableFolder().empty());
        EXPECT_EQ(engine::FileUtils::getInstance()->getWritablePath(), _before);
        EXPECT_EQ(engine::SettingsStore::getInstance()->getPath(), _before + "settings.sqlite");
        EXPECT_NE(RuntimeSettings::contentBaseUrl(), options.contentUrl);
        // Matters most in the third case, where the writable folder could have been created: a
        // missing resources folder must be noticed without leaving a new device folder behind.
        EXPECT_FALSE(std::filesystem::exists(_folder / "device"));
    }
}

}  // namespace
