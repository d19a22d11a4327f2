/*
 * Downloads files from local test servers and checks what reaches the disk, which hooks run and on
 * which thread. A test ties a downloader's hooks to a Reports, starts a task and then pumps frames
 * until the Reports holds a success or an error; the hooks run during that pumping, not inside the
 * call that starts the task. Data is gathered in a file named after the target with ".tmp" added,
 * so the target changes only on success. Because the hooks write through references, a Reports has
 * to outlive the downloader it watches.
 */
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <curl/curl.h>
#include <gtest/gtest.h>

#include "engine/network/Downloader.h"

#include "FileBytes.h"
#include "NetworkFixture.h"
#include "TempFolder.h"

using engine::Downloader;
using engine::DownloadError;
using engine::DownloadTask;

namespace sprigtest {
namespace {

bool exists(const std::string& path) {
    return std::filesystem::exists(path);
}

// One call of the progress hook: the bytes new in this report, the sum so far, and the length the
// server announced, or -1 if it announced none. Pieces of 100 and 50 bytes of a 150-byte file
// would give {100, 100, 150} and {50, 150, 150}.
struct Progress {
    int64_t bytes;
    int64_t total;
    int64_t expected;
};

// Every report a downloader made, in order, with the thread each ran on.
struct Reports {
    std::vector<Progress> progress;
    int successes = 0;
    int errors = 0;
    int errorCode = 0;
    // What this number means depends on errorCode: for HTTP_STATUS it is the status, such as 404,
    // and for a size overrun reported as NETWORK it is curl's own code.
    int internalCode = 0;
    std::string errorText;
    std::string identifier;
    std::vector<std::string> order;
    // Filled in step with order, so the entries at the same index describe the same report.
    std::vector<std::thread::id> threads;

    // Progress alone does not end a wait; the first success or error does.
    bool finished() const { return successes + errors > 0; }
};

class DownloaderTest : public NetworkTest {
protected:
    void SetUp() override {
        NetworkTest::SetUp();
        _downloader = std::make_unique<Downloader>();
        _downloader->setTimeoutForConnect(8);
        watch(*_downloader, _reports);
    }

    // The downloader goes first, while the reports its hooks point to and the scratch folder still
    // exist. Left to the destructor, it would go last of the three, since members are destroyed in
    // reverse order. A test that has already destroyed it is fine, as resetting an empty pointer
    // does nothing.
    void TearDown() override {
        _downloader.reset();
        NetworkTest::TearDown();
    }

    // The hooks keep a reference to reports. Tests with a downloader of their own therefore
    // declare the Reports first, so that it is destroyed after the downloader.
    static void watch(Downloader& downloader, Reports& reports) {
        downloader.onTaskProgress = [&reports](const DownloadTask&, int64_t bytes, int64_t total,
                                               int64_t expected) {
            reports.progress.push_back({bytes, total, expected});
            reports.order.push_back("progress");
            reports.threads.push_back(std::this_thread::get_id());
        };
        downloader.onFileTaskSuccess = [&reports](const DownloadTask& task) {
            ++reports.successes;
            reports.identifier = task.identifier;
            reports.order.push_back("success");
            reports.threads.push_back(std::this_thread::get_id());
        };
        downloader.onTaskError = [&reports](const DownloadTask& task, int code, int internal,
                                            const std::string& text) {
            ++reports.errors;
            reports.errorCode = code;
            reports.internalCode = internal;
            reports.errorText = text;
            reports.identifier = task.identifier;
            reports.order.push_back("error");
            reports.threads.push_back(std::this_thread::get_id());
        };
    }

    // Looks at the fixture's own reports only; tests that use a local Reports pump on that one
    // instead. The result is false if nothing finished in time, so callers assert it.
    bool awaitFinished() {
        return pumpUntil([this] { return _reports.finished(); });
    }

    std::unique_ptr<Downloader> _downloader;
    Reports _reports;
    TempFolder _folder;
};

TEST_F(DownloaderTest, DownloadsTheWholeFileWithProgressOnTheMainThread) {
    std::string target = _folder / "restore.zip";
    auto task = _downloader->createDownloadFileTask(url("/file"), target, "restore");
    // The task carries its target path as soon as it is created, before any frame has run.
    EXPECT_EQ(task->storagePath, target);
    ASSERT_TRUE(awaitFinished());

    EXPECT_EQ(_reports.successes, 1);
    EXPECT_EQ(_reports.errors, 0);
    EXPECT_EQ(_reports.identifier, "restore");
    EXPECT_EQ(readFile(target), filePayload(FILE_SIZE));
    EXPECT_FALSE(exists(target + ".tmp"));

    ASSERT_FALSE(_reports.progress.empty());
    // Adds up the pieces independently and compares at every report, so a skipped, repeated or
    // late piece is caught where it happens and not only in the final size.
    int64_t sum = 0;
    for (const Progress& report : _reports.progress) {
        EXPECT_GT(report.bytes, 0);
        sum += report.bytes;
        EXPECT_EQ(report.total, sum);
        EXPECT_EQ(report.expected, static_cast<int64_t>(FILE_SIZE));
    }
    EXPECT_EQ(sum, static_cast<int64_t>(FILE_SIZE));
    EXPECT_EQ(_reports.order.back(), "success");
    for (std::thread::id thread : _reports.threads)
        EXPECT_EQ(thread, std::this_thread::get_id());
    // By the time the success hook has been seen, the transfer no longer counts as in flight.
    EXPECT_EQ(engine::network::inFlightCount(), 0);
}

TEST_F(DownloaderTest, ReplacesAFileAlreadyThere) {
    std::string target = _folder / "restore.zip";
    // The old file is shorter than the new one and different, so the comparison below fails if any
    // of it is kept.
    writeFile(target, "an older archive");
    _downloader->createDownloadFileTask(url("/file"), target);
    ASSERT_TRUE(awaitFinished());

    EXPECT_EQ(_reports.successes, 1);
    EXPECT_EQ(readFile(target), filePayload(FILE_SIZE));
}

TEST_F(DownloaderTest, FailuresReportAnErrorAndLeaveNoFile) {
    // A second server that does offer the file, under a certificate the client has no reason to
    // trust. The download has to stop before the body is taken, and the server has to live until
    // the loop is done.
    auto stranger = std::make_unique<TlsTestServer>(certificates().untrustedCertFile(),
                                                    certificates().untrustedKeyFile());
    stranger->server().Get("/file", [](const httplib::Request&, httplib::Response& res) {
        res.set_content("must not be stored", "application/zip");
    });
    stranger->start();

    struct Case {
        const char* name;
        std::string address;
        DownloadError error;
        int internalCode;  // 0: any
    };
    const Case cases[] = {
        {"missing file", url("/missing.zip"), DownloadError::HTTP_STATUS, 404},
        {"untrusted certificate", stranger->url("/file"), DownloadError::NETWORK, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Reports reports;
        // Each case gets a new downloader and new reports, so the counts start at zero and an
        // error cannot be carried over from the case before.
        Downloader downloader;
        watch(downloader, reports);
        std::string target = _folder / "restore.zip";
        downloader.createDownloadFileTask(c.address, target);
        ASSERT_TRUE(pumpUntil([&reports] { return reports.finished(); }));

        EXPECT_EQ(reports.successes, 0);
        EXPECT_EQ(reports.errors, 1);
        EXPECT_EQ(reports.errorCode, static_cast<int>(c.error));
        if (c.internalCode) {
            EXPECT_EQ(reports.internalCode, c.internalCode);
        }
        EXPECT_FALSE(reports.errorText.empty());
        // The body of a 404 page is not reported as progress, nor is anything from a refused
        // connection.
        EXPECT_TRUE(reports.progress.empty());
        EXPECT_FALSE(exists(target));
        EXPECT_FALSE(exists(target + ".tmp"));
        EXPECT_EQ(reports.threads.at(0), std::this_thread::get_id());
    }
}

TEST_F(DownloaderTest, MissingAddressIsReportedOnALaterFrame) {
    _downloader->createDownloadFileTask("", _folder / "restore.zip", "empty");
    // The bad address is known at once, but the error waits for a frame, so the caller has its
    // task back before any hook runs.
    EXPECT_FALSE(_reports.finished());
    ASSERT_TRUE(awaitFinished());

    EXPECT_EQ(_reports.errorCode, static_cast<int>(DownloadError::INVALID_ARGUMENT));
    EXPECT_EQ(_reports.identifier, "empty");
}

TEST_F(DownloaderTest, DestroyedDownloaderCancelsAndReportsNothing) {
    std::string target = _folder / "restore.zip";
    _downloader->createDownloadFileTask(url("/trickle"), target);
    // The first chunk has arrived, the rest is held back by the server.
    ASSERT_TRUE(pumpUntil([this] { return !_reports.progress.empty(); }));
    EXPECT_EQ(_reports.progress[0].expected, -1);  // no length announced
    EXPECT_TRUE(exists(target + ".tmp"));

    _downloader.reset();
    // Destroying the downloader does not end the transfer at that instant. The files are looked at
    // only after the in-flight count reaches 0, when the cancelled transfer has cleaned up.
    ASSERT_TRUE(pumpUntil([] { return engine::network::inFlightCount() == 0; }));
    EXPECT_FALSE(_reports.finished());
    EXPECT_FALSE(exists(target));
    EXPECT_FALSE(exists(target + ".tmp"));
}

TEST_F(DownloaderTest, SuccessHookMayDestroyTheDownloader) {
    // Takes the place of the hook set by watch. The lambda is stored in the downloader it
    // destroys, so the count is raised first and nothing follows the reset; the downloader's own
    // code must likewise not touch itself once the hook returns.
    _downloader->onFileTaskSuccess = [this](const DownloadTask&) {
        ++_reports.successes;
        _downloader.reset();  // the screen that owns it goes away
    };
    _downloader->createDownloadFileTask(url("/file"), _folder / "restore.zip");
    ASSERT_TRUE(awaitFinished());
    EXPECT_EQ(_downloader, nullptr);
}

TEST_F(DownloaderTest, FilePastItsSizeLimitIsStoppedAndTheOldFileKept) {
    // The limit itself is still allowed: 65536 bytes arrive and 65537 do not.
    constexpr int64_t LIMIT = 64 * 1024;
    struct Case {
        const char* name;
        const char* route;
        int64_t size;
        bool fits;
    };
    // An announced length can be refused before the body comes, while a chunked answer gives no
    // length and can only be stopped by counting what arrives. Both ways have to end in the same
    // error.
    const Case cases[] = {
        {"announced length one byte past", "/sized/", LIMIT + 1, false},
        {"chunked, one byte past", "/chunked/", LIMIT + 1, false},
        {"chunked, at the limit", "/chunked/", LIMIT, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Reports reports;
        Downloader downloader;
        downloader.setMaxFileSize(LIMIT);
        watch(downloader, reports);
        std::string target = _folder / "restore.zip";
        // Written again for every case, since the download that fits replaces it and the others
        // must leave it as it was.
        writeFile(target, "an older archive");
        downloader.createDownloadFileTask(url(c.route + std::to_string(c.size)), target);
        ASSERT_TRUE(pumpUntil([&reports] { return reports.finished(); }));

        EXPECT_FALSE(exists(target + ".tmp"));
        if (c.fits) {
            EXPECT_EQ(reports.successes, 1);
            EXPECT_EQ(static_cast<int64_t>(readFile(target).size()), c.size);
            continue;
        }
        EXPECT_EQ(reports.errors, 1);
        EXPECT_EQ(reports.errorCode, static_cast<int>(DownloadError::NETWORK));
        // This check and the one on the text below tell an overrun apart from the other failures
        // that are reported as NETWORK.
        EXPECT_EQ(reports.internalCode, static_cast<int>(CURLE_FILESIZE_EXCEEDED));
        EXPECT_NE(reports.errorText.find("larger than"), std::string::npos) << reports.errorText;
        EXPECT_EQ(readFile(target), "an older archive");
    }
}

TEST_F(DownloaderTest, RedirectsFollowOnlyToHttpsAndOnlyAFewHops) {
    PlainServer plain;
    struct Case {
        const char* name;
        std::string address;
        bool arrives;
    };
    // The first two cases sit on either side of the hop limit and follow the constant if it
    // changes. The third fails because of where it leads, not because of its length.
    const Case cases[] = {
        {"the most hops allowed", hops(engine::network::MAX_REDIRECTS), true},
        {"one hop too many", hops(engine::network::MAX_REDIRECTS + 1), false},
        {"to plain http", redirectTo(plain.url("/uploads/a/b.zip")), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Reports reports;
        Downloader downloader;
        watch(downloader, reports);
        // Each case has its own target, so the file that arrives in the first cannot be mistaken
        // for one in a later case.
        std::string target = _folder / (std::string(c.name) + ".zip");
        downloader.createDownloadFileTask(c.address, target);
        ASSERT_TRUE(pumpUntil([&reports] { return reports.finished(); }));

        EXPECT_EQ(reports.successes, c.arrives ? 1 : 0);
        if (c.arrives) {
            EXPECT_EQ(readFile(target), "arrived");
        } else {
            EXPECT_EQ(reports.errorCode, static_cast<int>(DownloadError::NETWORK));
            EXPECT_FALSE(exists(target));
        }
        EXPECT_FALSE(exists(target + ".tmp"));
    }
    // A failed download alone would not show that the plain server was left alone; its request
    // count does.
    EXPECT_EQ(plain.requests(), 0);
}

TEST_F(DownloaderTest, ControlCharacterInTheAddressIsRefused) {
    // Sent as it is, the line break would end the request line and turn the rest into a header of
    // its own. The address is refused before anything goes out, which the request count of 0
    // confirms.
    _downloader->createDownloadFileTask(url("/file") + "\r\nEvil: 1", _folder / "restore.zip");
    ASSERT_TRUE(awaitFinished());

    EXPECT_EQ(_reports.errorCode, static_cast<int>(DownloadError::INVALID_ARGUMENT));
    EXPECT_EQ(requestCount(), 0);
}

}  // namespace
}  // namespace sprigtest
