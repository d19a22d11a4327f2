#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>
#include <sys/wait.h>

#include "engine/core/Application.h"

#include "LogCapture.h"
#include "SettingsStoreFixture.h"

namespace {

using Contents = settings_soak::Contents;

class QuietApplication : public engine::Application {
public:
    bool applicationDidFinishLaunching() override { return true; }
    void applicationDidEnterBackground() override {}
    void applicationWillEnterForeground() override {}
};

constexpr size_t PAGE = 4096;
constexpr size_t LOG_HEADER = 32;
constexpr size_t FRAME = 24 + PAGE;

std::string read(const std::string& file) {
    return engine::FileUtils::getInstance()->getStringFromFile(file);
}

void write(const std::string& file, const std::string& bytes) {
    ASSERT_TRUE(engine::FileUtils::getInstance()->writeStringToFile(bytes, file));
}

// A process that sets `before`, goes to the background, sets `after` and is killed, leaving
// the files as a phone that kills a backgrounded game does.
void runKilledAfterBackground(const std::string& path, const Contents& before,
                              const Contents& after) {
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        engine::SettingsStore* store = engine::SettingsStore::getInstance();
        store->open(path);
        QuietApplication app;
        for (const auto& [key, value] : before) {
            settings_soak::apply(store, {key, value.first, value.second});
        }
        engine::lifecycle::enterBackground(app);
        for (const auto& [key, value] : after) {
            settings_soak::apply(store, {key, value.first, value.second});
        }
        ::raise(SIGKILL);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));
}

Contents someSettings(const std::string& prefix, int count) {
    Contents made;
    for (int i = 0; i < count; ++i) {
        made[prefix + std::to_string(i)] = {settings_soak::Kind::TEXT,
                                            "value " + std::to_string(i) + std::string(90, 'v')};
    }
    return made;
}

// What a phone sees after a background: the file itself holds everything set before it, so
// a log damaged afterwards can cost at most the sets made since.
TEST_F(SettingsStoreTest, ALogDamagedAfterABackgroundKeepsEverythingSetBeforeIt) {
    const Contents before = someSettings("before_", 60);
    const Contents after = someSettings("after_", 8);
    Contents all = before;
    all.insert(after.begin(), after.end());

    struct Damage {
        const char* name;
        std::function<void(std::string&)> apply;
        bool afterSurvives;  // whether the sets made after the background can still be read
    };
    const std::vector<Damage> damages = {
        {"garbage over the start of the header",
         [](std::string& log) { log.replace(0, 8, "\xde\xad\xbe\xef\xde\xad\xbe\xef"); }, true},
        {"garbage over the whole header",
         [](std::string& log) { log.replace(0, LOG_HEADER, std::string(LOG_HEADER, 'x')); }, false},
        {"a damaged page in the first frame",
         [](std::string& log) { log.replace(LOG_HEADER + 24 + 100, 16, std::string(16, '!')); },
         false},
        {"cut inside its header", [](std::string& log) { log.resize(20); }, false},
        {"a sound header over garbage frames",
         [](std::string& log) {
             log.replace(LOG_HEADER, log.size() - LOG_HEADER,
                         std::string(log.size() - LOG_HEADER, '\x5a'));
         },
         false},
        {"garbage over the start of the header and a damaged page in the first frame",
         [](std::string& log) {
             log.replace(0, 8, "\xde\xad\xbe\xef\xde\xad\xbe\xef");
             log.replace(LOG_HEADER + 24 + 100, 16, std::string(16, '!'));
         },
         false},
    };
    int n = 0;
    for (const Damage& damage : damages) {
        SCOPED_TRACE(damage.name);
        store->close();
        for (const char* suffix : {"", "-wal", "-shm"}) {
            engine::FileUtils::getInstance()->removeFile(path + suffix);
        }
        runKilledAfterBackground(path, before, after);
        std::string log = read(path + "-wal");
        ASSERT_GE(log.size(), LOG_HEADER + after.size() * FRAME);
        damage.apply(log);
        write(path + "-wal", log);
        const std::string file = read(path);

        LogCapture lines;
        ASSERT_TRUE(store->open(path));
        EXPECT_TRUE(store->lastOpenRecoveredFromDamage());
        ASSERT_EQ(lines.lines().size(), 1u);
        EXPECT_TRUE(lines.contains("settings log")) << lines.lines()[0];
        EXPECT_EQ(lines.contains("nothing is lost"), damage.afterSurvives) << lines.lines()[0];
        const std::string aside = path + ".damaged-" + std::to_string(++n);
        EXPECT_TRUE(read(aside + "-wal") == log) << "the copy is not the damaged log";
        EXPECT_TRUE(read(aside) == file);

        const Contents actual = settings_soak::contentsOf(store);
        EXPECT_EQ(actual, damage.afterSurvives ? all : before);
    }
}

// A folder where the log or its index belongs: moved aside with one line, and the store opens
// and keeps what it holds.
TEST_F(SettingsStoreTest, AFolderAtTheLogsPlaceIsMovedAsideAndTheStoreOpens) {
    for (const char* suffix : {"-wal", "-shm"}) {
        SCOPED_TRACE(suffix);
        ASSERT_TRUE(store->setIntegerForKey("kept", 7));
        store->close();
        engine::FileUtils* files = engine::FileUtils::getInstance();
        files->removeFile(path + suffix);
        ASSERT_TRUE(files->createDirectory(path + suffix + "/inside"));
        LogCapture lines;
        ASSERT_TRUE(store->open(path));
        EXPECT_EQ(lines.lines().size(), 1u);
        EXPECT_TRUE(lines.contains("was not a file"));
        EXPECT_TRUE(files->isDirectoryExist(path + suffix + ".odd-1/inside"));
        EXPECT_EQ(store->getIntegerForKey("kept"), 7);
        EXPECT_TRUE(store->setIntegerForKey("after", 8));
        store->close();
        ASSERT_TRUE(store->open(path));
        EXPECT_EQ(store->getIntegerForKey("after"), 8);
        files->removeDirectory(path + suffix + ".odd-1");
    }
}

TEST_F(SettingsStoreTest, TheLogIsFoldedIntoTheFileAtABackgroundAndAtTheEndAndStaysBounded) {
    engine::FileUtils* files = engine::FileUtils::getInstance();
    // A long stream of sets, each a page of the log: far more than the log may hold (a
    // thousand pages and a few).
    int64_t largest = 0;
    for (int i = 0; i < 3000; ++i) {
        ASSERT_TRUE(store->setStringForKey("field" + std::to_string(i % 8) + "_state",
                                           std::to_string(i) + std::string(300, 's')));
        largest = std::max(largest, files->getFileSize(path + "-wal"));
    }
    EXPECT_LE(largest, int64_t{1100 * 4120});

    ASSERT_TRUE(store->setIntegerForKey("Silver", 1234));
    QuietApplication app;
    engine::lifecycle::enterBackground(app);
    EXPECT_EQ(files->getFileSize(path + "-wal"), 0);
    // And when the game asks to end.
    ASSERT_TRUE(store->setIntegerForKey("GoldFish", 12));
    EXPECT_GT(files->getFileSize(path + "-wal"), 0);
    engine::lifecycle::requestEnd();
    engine::lifecycle::clearEndRequest();
    EXPECT_EQ(files->getFileSize(path + "-wal"), 0);

    // The file alone, without its log, holds everything.
    const std::string alone = folder / "alone.sqlite";
    write(alone, read(path));
    ASSERT_TRUE(store->open(alone));
    EXPECT_FALSE(store->lastOpenRecoveredFromDamage());
    EXPECT_EQ(store->getIntegerForKey("Silver"), 1234);
    EXPECT_EQ(store->getIntegerForKey("GoldFish"), 12);
    EXPECT_EQ(store->getStringForKey("field7_state").substr(0, 5), "2999s");
}

// Past a megabyte of log the sets ask for a fold in the background, which copies the log into
// the file while no set waits: the file grows long before the log reaches its limit.
TEST_F(SettingsStoreTest, ABackgroundFoldCopiesTheLogIntoTheFile) {
    engine::FileUtils* files = engine::FileUtils::getInstance();
    ASSERT_TRUE(store->setIntegerForKey("Silver", 1));
    const int64_t before = files->getFileSize(path);
    for (int i = 0; i < 300; ++i)
        ASSERT_TRUE(store->setStringForKey("key" + std::to_string(i), std::string(300, 's')));
    // The fold runs on its own thread: waited for, not timed.
    // The first fold, asked for at a megabyte of log, brings more than 8 pages of rows.
    const int64_t folded = before + 8 * 4096;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (files->getFileSize(path) < folded && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_GE(files->getFileSize(path), folded);
}

// The page layout of a settings file: which pages are leaves of the settings table and how
// many rows each holds.
std::vector<std::pair<size_t, int>> tableLeaves(const std::string& file) {
    std::vector<std::pair<size_t, int>> leaves;
    for (size_t page = 1; page * PAGE <= file.size(); ++page) {
        const size_t header = (page - 1) * PAGE;
        if (page > 1 && static_cast<uint8_t>(file[header]) == 0x0d) {
            const int cells = (static_cast<uint8_t>(file[header + 3]) << 8) |
                              static_cast<uint8_t>(file[header + 4]);
            leaves.emplace_back(page, cells);
        }
    }
    return leaves;
}

TEST_F(SettingsStoreTest, ADamagedPageCostsOnlyTheRowsOnIt) {
    constexpr int KEYS = 409;
    Contents written;
    for (int i = 0; i < KEYS; ++i) {
        const std::string key = "album" + std::to_string(i);
        switch (i % 3) {
            case 0:
                written[key] = {settings_soak::Kind::INTEGER, std::to_string(i * 7)};
                break;
            case 1:
                written[key] = {settings_soak::Kind::BOOLEAN, i % 2 == 0 ? "true" : "false"};
                break;
            default:
                written[key] = {settings_soak::Kind::TEXT, std::string(100, 'a' + i % 26)};
        }
        ASSERT_TRUE(settings_soak::apply(store, {key, written[key].first, written[key].second}));
    }
    store->close();

    std::string file = read(path);
    const auto leaves = tableLeaves(file);
    ASSERT_GE(leaves.size(), 3u);
    const auto [page, rowsOnIt] = leaves[leaves.size() / 2];
    file.replace((page - 1) * PAGE, PAGE, std::string(PAGE, '\x5a'));
    write(path, file);

    LogCapture lines;
    ASSERT_TRUE(store->open(path));
    EXPECT_TRUE(store->lastOpenRecoveredFromDamage());
    ASSERT_EQ(lines.lines().size(), 1u);
    EXPECT_TRUE(lines.contains("with the " + std::to_string(KEYS - rowsOnIt) + " settings"))
        << lines.lines()[0];
    EXPECT_TRUE(read(path + ".damaged-1") == file);

    const Contents salvaged = settings_soak::contentsOf(store);
    EXPECT_EQ(salvaged.size(), static_cast<size_t>(KEYS - rowsOnIt));
    for (const auto& [key, value] : salvaged) {
        EXPECT_EQ(written.at(key), value) << key;
    }

    // What was carried over is in the fresh file itself.
    store->close();
    EXPECT_EQ(integrityCheck(path), "ok");
    ASSERT_TRUE(store->open(path));
    EXPECT_FALSE(store->lastOpenRecoveredFromDamage());
    EXPECT_EQ(settings_soak::contentsOf(store), salvaged);
}

}  // namespace
