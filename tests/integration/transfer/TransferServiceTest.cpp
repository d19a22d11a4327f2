// The data-transfer service's protocol, on each storage: codes, tokens, finish and cancel,
// expiry, the lock-out, limits and the command line; and once with the engine's HTTP client
// and downloader, as the game speaks to it.

#include "engine/network/Downloader.h"
#include "engine/network/HttpClient.h"

#include "TransferServiceFixture.h"

namespace sprigtest {
namespace {

// Each test starts the real server as a child process, talks to it over HTTPS through the
// fixture's helpers and reads its store directly where the replies alone would not prove enough. A
// backup goes through upload, a get that hands out its archive path, a download of that path and a
// DELETE, and what the DELETE means depends on whether a get came before it. Replies carry an HTTP
// status and a service code, and the tests check the code wherever several refusals share status
// 200. The last line of the file runs the whole suite once for each storage.
const std::regex TRANSFER_CODE("[2-9A-HJ-NP-Z]{10}");
const std::regex AUTH_CODE("[2-9A-HJ-NP-Z]{8}");
// Two hex digits, a slash and 32 hex digits make 35 characters, the length the hash test expects
// of a path.
const std::regex ARCHIVE_PATH("[0-9a-f]{2}/[0-9a-f]{32}");

std::string lowerCase(std::string text) {
    // The cast matters because tolower is undefined for negative values, which a plain char may
    // hold.
    for (char& c : text)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// The empty subclass only gives the suite its own name; starting servers, sending requests and
// querying the store come from the fixture.
class TransferServiceTest : public TransferServiceFixture {};

TEST_P(TransferServiceTest, UploadIsServedBackOnlyWithTheRightTokenAndCodes) {
    ServerProcess server;
    start(server);
    const std::string archive = sampleArchive("old device");
    Backup backup = uploaded(server, archive);
    Backup other = uploaded(server, sampleArchive("another player"));
    EXPECT_TRUE(std::regex_match(backup.id, TRANSFER_CODE)) << backup.id;
    EXPECT_TRUE(std::regex_match(backup.key, AUTH_CODE)) << backup.key;
    EXPECT_NE(backup.id, other.id);
    EXPECT_NE(backup.key, other.key);

    std::string forged = token();
    // The replacement differs from the first character whatever it was: an a becomes b, and
    // anything else becomes a. The token keeps its length, so only its content is wrong.
    forged[0] = forged[0] == 'a' ? 'b' : 'a';
    struct Refusal {
        const char* what;
        std::string id, key, token;
        int status, code;
    };
    // A bad token gives 401 with code 1, while bad codes give 200 with code 3. The last three rows
    // share one answer, so a caller cannot tell an unknown transfer code from a wrong auth code.
    const std::vector<Refusal> refusals = {
        {"no token", backup.id, backup.key, "", 401, 1},
        {"forged token", backup.id, backup.key, forged, 401, 1},
        {"no auth code", backup.id, "", token(), 200, 3},
        {"wrong auth code", backup.id, other.key, token(), 200, 3},
        {"unknown transfer code", "ZZZZZZZZZZ", backup.key, token(), 200, 3},
        {"the codes of two backups crossed", other.id, backup.key, token(), 200, 3},
    };
    for (const Refusal& refusal : refusals) {
        Reply reply = getBackup(server, refusal.id, refusal.key, refusal.token);
        EXPECT_EQ(reply.status, refusal.status) << refusal.what;
        EXPECT_EQ(reply.code, refusal.code) << refusal.what;
        EXPECT_EQ(reply.text("path"), "") << refusal.what;
    }

    // Stored, but not to download until a right get hands its path out.
    const auto stored = query("SELECT archive FROM backups WHERE id = '" + backup.id + "'");
    // An ASSERT and not an EXPECT, since the next line indexes the first row and would read past
    // an empty result.
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(download(server, stored[0][0]).first, 404) << "before any get";

    // Typed in lower case, as a phone keyboard may.
    Reply got = getBackup(server, lowerCase(backup.id), lowerCase(backup.key));
    ASSERT_EQ(got.code, 0);
    std::string path = got.text("path");
    EXPECT_TRUE(std::regex_match(path, ARCHIVE_PATH)) << path;
    // The path handed out is the very value the store has held since the upload, so the 404 above
    // came from the backup's state and not from a wrong name.
    EXPECT_EQ(path, stored[0][0]);
    EXPECT_EQ(pathOf(server, backup), path) << "a new device may ask again";

    auto [status, bytes] = download(server, path);
    EXPECT_EQ(status, 200);
    EXPECT_EQ(bytes, archive);
    EXPECT_EQ(entryOf(bytes, "data.json"), "{\"Silver\":\"120\",\"note\":\"old device\"}");

    // Only the service's own names of handed-out archives are there to download.
    const std::vector<std::string> madeUp = {
        "00/00000000000000000000000000000000", path.substr(0, 3) + std::string(32, '0'),
        path + "/../" + path, "../service/backups.sqlite", backup.id};
    // The list tries an invented path, the real two-digit folder with an invented name, a detour
    // through the parent folder that ends at the real archive, the database file and a transfer
    // code. The real path was downloaded just before, so a 404 here is not a service that refuses
    // everything.
    for (const std::string& made : madeUp) {
        EXPECT_EQ(download(server, made).first, 404) << made;
    }
}

TEST_P(TransferServiceTest, CodesAreKeptOnlyAsSaltedHashesAndStayOutOfTheLog) {
    ServerProcess server;
    start(server);
    std::vector<Backup> backups = {uploaded(server, sampleArchive("a")),
                                   uploaded(server, sampleArchive("b"))};
    // This get also makes the server handle both codes in a request, so the log search below
    // covers more than uploads.
    EXPECT_EQ(pathOf(server, backups[0]).size(), 35u);
    // The server has to end before its files and output are read, so that nothing is still being
    // written while the test searches them.
    ASSERT_EQ(server.terminate(), 0) << server.errors();

    // Everything the store holds of the records, as bytes.
    std::string stored;
    if (onPostgres()) {
        for (const auto& row : query("SELECT id, auth_hash, archive FROM backups"))
            stored += row[0] + row[1] + row[2];
    } else {
        // SQLite in write-ahead mode may keep recent commits in the -wal file and not yet in the
        // main one, so both are searched.
        for (const char* file : {"backups.sqlite", "backups.sqlite-wal"})
            stored += readFile(dataFolder() + "/" + file);
    }
    std::vector<std::string> hashes;
    // The pattern asks for the algorithm, an iteration count, 32 hex digits of salt and 64 of
    // hash, separated by dollar signs.
    for (const auto& row : query("SELECT id, auth_hash FROM backups ORDER BY created_at")) {
        hashes.push_back(row[1]);
        EXPECT_TRUE(std::regex_match(
            hashes.back(), std::regex("pbkdf2-sha256\\$[0-9]+\\$[0-9a-f]{32}\\$[0-9a-f]{64}")))
            << hashes.back();
    }
    ASSERT_EQ(hashes.size(), 2u);
    // The first 50 characters stop before the hash when the count has three digits or more. With
    // six digits the salt starts after 14 + 6 + 1 = 21 characters, so 29 of its 32 digits are
    // compared. Algorithm and count being equal, a difference can only come from the salt.
    EXPECT_NE(hashes[0].substr(0, 50), hashes[1].substr(0, 50)) << "each has its own salt";

    const std::string log = server.output() + server.errors();
    // The transfer code is the plain id column by which rows are found, so only the auth code is
    // searched for in the store. Neither may appear in the log.
    for (const Backup& backup : backups) {
        EXPECT_EQ(stored.find(backup.key), std::string::npos) << "auth code stored in the clear";
        EXPECT_EQ(log.find(backup.key), std::string::npos) << log;
        EXPECT_EQ(log.find(backup.id), std::string::npos) << log;
    }
}

// A DELETE after the archive was handed out is the new device finishing; the old device's
// cancel then learns that the data has moved.
TEST_P(TransferServiceTest, FinishedTransferAnswersTheOldDevicesCancelWith8) {
    ServerProcess server;
    start(server);
    Backup backup = uploaded(server, sampleArchive("moving"));
    // The get inside pathOf is what turns the later DELETE from a cancel into a finish.
    std::string path = pathOf(server, backup);
    ASSERT_EQ(download(server, path).first, 200);

    EXPECT_EQ(deleteBackup(server, backup.id, "ZZZZZZZZ").code, 3);
    Reply finished = deleteBackup(server, backup.id, backup.key);
    EXPECT_EQ(finished.status, 200);
    EXPECT_EQ(finished.code, 0);
    EXPECT_EQ(download(server, path).first, 404) << "the data lives on the new device now";

    // This is the same request as the one that finished the transfer; only the state of the backup
    // has changed, so 0 becomes 8.
    Reply cancel = deleteBackup(server, backup.id, backup.key);
    EXPECT_EQ(cancel.status, 200);
    EXPECT_EQ(cancel.code, 8);
    EXPECT_EQ(deleteBackup(server, backup.id, backup.key).code, 8) << "for good";
    Reply again = getBackup(server, backup.id, backup.key);
    // The exact code is left open here; what counts is that a finished backup gives out no path.
    EXPECT_NE(again.code, 0);
    EXPECT_EQ(again.text("path"), "");
    // Without its auth code nothing is told about it.
    EXPECT_EQ(deleteBackup(server, backup.id, "ZZZZZZZZ").code, 3);
}

TEST_P(TransferServiceTest, CancelBeforeAnyDeviceFetchedRemovesTheBackup) {
    ServerProcess server;
    start(server);
    Backup backup = uploaded(server, sampleArchive("staying"));
    EXPECT_EQ(archiveCount(), 1);

    EXPECT_EQ(deleteBackup(server, backup.id, "ZZZZZZZZ").code, 3);
    EXPECT_EQ(deleteBackup(server, backup.id, backup.key, "").status, 401);
    // The count is taken before the valid cancel, so an archive removed by either refused request
    // would show.
    EXPECT_EQ(archiveCount(), 1) << "refused cancels leave it";

    Reply cancelled = deleteBackup(server, backup.id, backup.key);
    EXPECT_EQ(cancelled.status, 200);
    EXPECT_EQ(cancelled.code, 0);
    EXPECT_EQ(archiveCount(), 0);
    // A cancelled backup answers like one that never existed, with 3, whereas a finished one is
    // remembered and answers 8.
    EXPECT_EQ(getBackup(server, backup.id, backup.key).code, 3);
    EXPECT_EQ(deleteBackup(server, backup.id, backup.key).code, 3);
}

TEST_P(TransferServiceTest, OverloadedServiceAnswersEveryGetWith9) {
    ServerProcess server;
    start(server, {"--overloaded"});
    Backup backup = uploaded(server, sampleArchive("busy"));
    EXPECT_EQ(getBackup(server, backup.id, backup.key).code, 9);
    // Codes that belong to no backup also get 9, so the overload answer does not depend on the
    // codes. The next line shows that the token is still checked first.
    EXPECT_EQ(getBackup(server, "ZZZZZZZZZZ", "ZZZZZZZZ").code, 9);
    EXPECT_EQ(getBackup(server, backup.id, backup.key, "").status, 401);
    // The old device can still cancel.
    EXPECT_EQ(deleteBackup(server, backup.id, backup.key).code, 0);
}

TEST_P(TransferServiceTest, BackupsExpireAfterThirtyDaysOnTheServicesClock) {
    ServerProcess server;
    start(server, {"--dev-admin"});
    const std::string archive = sampleArchive("old");
    Backup fetched = uploaded(server, archive);
    Backup waiting = uploaded(server, sampleArchive("waiting"));

    // The shift is an offset from the real time and does not add up: 29, then 31, then 0 puts the
    // clock a month ahead and back again. Both tests that shift the clock start the server with
    // --dev-admin.
    shiftDays(server, 29);
    std::string path = pathOf(server, fetched);
    EXPECT_EQ(download(server, path).second, archive);

    shiftDays(server, 31);
    // One backup had its path handed out and the other did not; both must expire alike.
    for (const Backup& backup : {fetched, waiting}) {
        Reply reply = getBackup(server, backup.id, backup.key);
        EXPECT_EQ(reply.status, 200);
        EXPECT_EQ(reply.code, 10);
        EXPECT_EQ(reply.text("path"), "");
        EXPECT_EQ(getBackup(server, backup.id, "ZZZZZZZZ").code, 3) << "told only with the codes";
    }
    EXPECT_EQ(download(server, path).first, 404);
    EXPECT_EQ(archiveCount(), 0) << "expired archives are let go";
    // Moving the clock back brings nothing back, and the old device can still unlock.
    shiftDays(server, 0);
    // Expiry is recorded once noticed and not worked out anew from the clock, so the answer stays
    // 10 at shift 0. The DELETE then gives 0 and not 8, because no get ever handed this archive
    // out.
    EXPECT_EQ(getBackup(server, waiting.id, waiting.key).code, 10);
    EXPECT_EQ(deleteBackup(server, waiting.id, waiting.key).code, 0);
}

TEST_P(TransferServiceTest, BackupsAreKeptAcrossARestart) {
    const std::string archive = sampleArchive("kept");
    // The codes are declared outside the blocks because they must outlive the server that issued
    // them.
    Backup waiting;
    Backup fetched;
    Backup later;
    {
        ServerProcess first;
        start(first);
        waiting = uploaded(first, archive);
        fetched = uploaded(first, sampleArchive("fetched"));
        later = uploaded(first, sampleArchive("later"));
        // The path is not needed; the call is made so that the first server stores this backup as
        // fetched.
        pathOf(first, fetched);
        ASSERT_EQ(first.terminate(), 0) << first.errors();
    }
    {
        ServerProcess second;
        start(second);
        std::string path = pathOf(second, waiting);
        auto [status, bytes] = download(second, path);
        EXPECT_EQ(status, 200);
        EXPECT_EQ(bytes, archive);
        // Fetched before the restart: this DELETE finishes, the next is a late cancel.
        EXPECT_EQ(deleteBackup(second, fetched.id, fetched.key).code, 0);
        EXPECT_EQ(deleteBackup(second, fetched.id, fetched.key).code, 8);
        ASSERT_EQ(second.terminate(), 0) << second.errors();
    }
    // Started a month on, the backups it still holds have expired.
    ServerProcess third;
    // Here the offset is given at start. The finished backup below still answers 8 and not 10, so
    // a completed move outlasts the expiry.
    start(third, {"--days", "31"});
    EXPECT_EQ(getBackup(third, later.id, later.key).code, 10);
    EXPECT_EQ(deleteBackup(third, fetched.id, fetched.key).code, 8);
}

// Finish and cancel race on one backup: the state moves once, whoever is first.
TEST_P(TransferServiceTest, SimultaneousDeletesMoveTheBackupOnce) {
    ServerProcess server;
    start(server);
    Backup pending = uploaded(server, sampleArchive("pending"));
    Backup fetched = uploaded(server, sampleArchive("fetched"));
    pathOf(server, fetched);
    struct Race {
        Backup backup;
        int losersCode;
    };
    // A pending backup is cancelled by the winner and gone for the rest, which get 3. A fetched
    // one is finished by the winner, and the rest learn with 8 that it has moved.
    for (const Race& race : {Race{pending, 3}, Race{fetched, 8}}) {
        // Each thread writes only its own element through a reference, so the vector must keep its
        // size until all are joined. The -1 would sort to the front and show a thread that got no
        // code.
        std::vector<int> codes(6, -1);
        std::vector<std::thread> devices;
        for (int& code : codes) {
            // Tokens come from the game's random source, which is the main thread's.
            devices.emplace_back([&, this, withToken = token()] {
                code = deleteBackup(server, race.backup.id, race.backup.key, withToken).code;
            });
        }
        for (std::thread& device : devices)
            device.join();
        // Which thread wins is open, so the order is removed first: 8, 8, 0, 8, 8, 8 becomes 0, 8,
        // 8, 8, 8, 8. A second 0 would mean that the backup moved twice.
        std::sort(codes.begin(), codes.end());
        EXPECT_EQ(codes, (std::vector<int>{0, race.losersCode, race.losersCode, race.losersCode,
                                           race.losersCode, race.losersCode}));
    }
}

TEST_P(TransferServiceTest, WrongAuthCodesLockTheTransferCodeForAWhile) {
    ServerProcess server;
    start(server, {"--dev-admin"});
    Backup tried = uploaded(server, sampleArchive("tried"));
    Backup untouched = uploaded(server, sampleArchive("untouched"));
    // The five tries end in 2 to 6; adding 2 keeps the last character inside the alphabet, which
    // has no 0 or 1.
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(getBackup(server, tried.id, "ZZZZZZZ" + std::to_string(i + 2)).code, 3) << i;
    // Locked: the right code is refused too, answered as a wrong one, for every request.
    EXPECT_EQ(getBackup(server, tried.id, tried.key).code, 3);
    EXPECT_EQ(deleteBackup(server, tried.id, tried.key).code, 3);
    EXPECT_EQ(getBackup(server, untouched.id, untouched.key).code, 0) << "other codes are open";

    // A day is enough to end the lock. The get that follows also proves that the DELETE refused
    // during the lock removed nothing.
    shiftDays(server, 1);
    EXPECT_EQ(getBackup(server, tried.id, tried.key).code, 0);

    // A right code starts the count again: wrong tries spread over time never lock.
    Backup careless = uploaded(server, sampleArchive("careless"));
    // Two rounds make eight wrong tries, more than the five that locked the other code, but never
    // more than four in a row.
    for (int round = 0; round < 2; ++round) {
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(getBackup(server, careless.id, "ZZZZZZZZ").code, 3);
        EXPECT_EQ(getBackup(server, careless.id, careless.key).code, 0) << round;
    }
}

// Only a ZIP archive holding the game's document is a backup, and only up to the limit.
TEST_P(TransferServiceTest, UploadsThatAreNoBackupOrOverTheLimitAreRefused) {
    const std::string archive = sampleArchive("at the limit");
    ServerProcess server;
    // The limit is the exact size of a valid archive, so the first two cases test both sides of
    // it: that size passes and one byte more is refused.
    start(server, {"--max-upload", std::to_string(archive.size())});
    struct Case {
        const char* what;
        std::string body;
        int status, code;
    };
    // The body of z characters is exactly as long as the limit, so only its content can be the
    // reason for the refusal. The halved archive has lost its end, where a ZIP file keeps its
    // directory.
    const std::vector<Case> cases = {
        {"a backup at the limit", archive, 200, 0},
        {"one byte over", archive + "z", 413, 4},
        {"far over", std::string(200000, 'z'), 413, 4},
        {"empty", "", 400, 2},
        {"not an archive", std::string(archive.size(), 'z'), 400, 2},
        {"an archive without the document", makeArchive({{"photo_1_1.png", "png"}}), 400, 2},
        {"an archive cut short", archive.substr(0, archive.size() / 2), 400, 2},
    };
    for (const Case& c : cases) {
        Reply reply = upload(server, c.body);
        EXPECT_EQ(reply.status, c.status) << c.what;
        EXPECT_EQ(reply.code, c.code) << c.what;
        // An id comes back exactly when the code is 0, so a refused upload never yields a usable
        // transfer code.
        EXPECT_EQ(reply.text("id").empty(), c.code != 0) << c.what;
    }
    // Sent in chunks, without a length: counted as it comes. The service stops reading at the
    // limit, so the client may not even get to read the refusal.
    const std::string big(5000, 'z');
    Reply chunked = replyOf(client(server)->Post(
        BACKUPS, headers(token()),
        [&big](size_t offset, httplib::DataSink& sink) {
            if (offset < big.size())
                sink.write(big.data() + offset, std::min<size_t>(700, big.size() - offset));
            else
                sink.done();
            // Returning true keeps the request going; the end of the body is signalled by done,
            // not by this value.
            return true;
        },
        JSON_TYPE));
    EXPECT_TRUE(chunked.status == -1 || (chunked.status == 413 && chunked.code == 4))
        << chunked.status << " " << chunked.code;
    // The one archive left is the case at the limit.
    EXPECT_EQ(archiveCount(), 1);
    EXPECT_EQ(filesUnder(dataFolder() + "/spool"), 0) << "refused uploads leave nothing behind";
}

TEST_P(TransferServiceTest, WrongTokensAreRefusedForEveryRequest) {
    ServerProcess server;
    start(server);
    Backup backup = uploaded(server, sampleArchive("guarded"));
    std::string valid = token();
    // The list holds no token, one cut to 63 characters, one with a character too many and a copy
    // of the valid one, which the next line alters in a single place.
    std::vector<std::string> wrong = {"", valid.substr(0, 63), valid + "0", valid};
    wrong.back()[60] = valid[60] == '0' ? '1' : '0';  // another nonce, the same digest
    std::string upper = valid;
    for (char& c : upper)
        c = char(std::toupper(static_cast<unsigned char>(c)));
    // A token that happens to hold no letters is unchanged in upper case and would rightly be
    // accepted, so it is tried only if it differs.
    if (upper != valid)
        wrong.push_back(upper);
    for (const std::string& bad : wrong) {
        SCOPED_TRACE("token \"" + bad + "\"");
        // All three requests are sent while the list is built, before the first reply is checked.
        for (const Reply& reply : {upload(server, sampleArchive("x"), bad),
                                   getBackup(server, backup.id, backup.key, bad),
                                   deleteBackup(server, backup.id, backup.key, bad)}) {
            EXPECT_EQ(reply.status, 401);
            EXPECT_EQ(reply.code, 1);
        }
    }
    EXPECT_EQ(archiveCount(), 1) << "nothing was stored";
    EXPECT_EQ(getBackup(server, backup.id, backup.key).code, 0) << "nor removed";
}

// The requests as the game sends them, through the engine's HTTP client and downloader.
TEST_P(TransferServiceTest, TheGamesHttpClientAndDownloaderCarryATransferThrough) {
    ServerProcess server;
    start(server);
    engine::HttpClient::getInstance()->setSSLVerification(_bundle);
    // Sends one request the way the game does and waits for its reply. The engine answers later
    // through a callback, so pumpUntil runs until done is set, and only then does reply hold
    // anything.
    auto send = [&](engine::HttpRequest::Type type, const std::string& path,
                    const std::string& authCode, const std::string& body) {
        std::vector<std::string> lines = {std::string("Content-Type: ") + JSON_TYPE,
                                          "Token: " + kz::GameData::getAppToken()};
        // An upload has no auth code yet, so its header is left out and not sent empty.
        if (!authCode.empty())
            lines.push_back("Auth-Code: " + authCode);
        Reply reply;
        bool done = false;
        engine::HttpRequest* request = engine::HttpRequest::create();
        request->setRequestType(type);
        request->setUrl(server.url(path));
        request->setHeaders(lines);
        request->setRequestData(body.data(), body.size());
        request->setResponseCallback([&](engine::HttpClient*, engine::HttpResponse* response) {
            done = true;
            EXPECT_TRUE(response->isSucceed()) << response->getResponseCode();
            reply = replyOf(int(response->getResponseCode()), response->getResponseDataString());
        });
        engine::HttpClient::getInstance()->send(request);
        EXPECT_TRUE(pumpUntil([&] { return done; }));
        return reply;
    };
    using Type = engine::HttpRequest::Type;
    const std::string archive = sampleArchive("through the game");
    Reply uploadedReply = send(Type::HTTP_POST, BACKUPS, "", archive);
    ASSERT_EQ(uploadedReply.code, 0);
    Backup backup{uploadedReply.text("id"), uploadedReply.text("key")};

    Reply got = send(Type::HTTP_GET, BACKUPS + backup.id, backup.key, "");
    ASSERT_EQ(got.code, 0);
    std::string path = got.text("path");
    ASSERT_NE(path.find('/'), std::string::npos);

    TempFolder device;
    engine::Downloader downloader;
    downloader.setTimeoutForConnect(8);
    downloader.setSSLVerification(_bundle);
    bool finished = false;
    // Success and error both set finished, so a failed download ends the wait at once and reports
    // its own text instead of a timeout.
    downloader.onFileTaskSuccess = [&](const engine::DownloadTask&) { finished = true; };
    downloader.onTaskError = [&](const engine::DownloadTask&, int, int, const std::string& text) {
        ADD_FAILURE() << text;
        finished = true;
    };
    // The service hands out the path without an extension; the .zip is added by the caller.
    downloader.createDownloadFileTask(server.url(UPLOADS + path + ".zip"), device / "restore.zip");
    ASSERT_TRUE(pumpUntil([&] { return finished; }));
    EXPECT_EQ(readFile(device / "restore.zip"), archive);

    EXPECT_EQ(send(Type::HTTP_DELETE, BACKUPS + backup.id, backup.key, "").code, 0);
    EXPECT_EQ(send(Type::HTTP_DELETE, BACKUPS + backup.id, backup.key, "").code, 8);
}

TEST_P(TransferServiceTest, BadCommandLinesAreRefusedWithAReason) {
    if (onPostgres())
        GTEST_SKIP() << "one run covers both storages' options";
    TempFolder scratch;
    // The temporary stream closes at the end of the statement, so the file is complete before any
    // server sees it.
    std::ofstream(scratch / "plain-file") << "not a folder";
    struct Case {
        std::vector<std::string> args;
        int exitCode;
    };
    // Exit code 2 stands for options that are missing, malformed or incomplete. Code 1 stands for
    // well-formed options with which the service cannot start: a data path that is a file, a
    // database port where nobody listens, or certificate files that do not exist.
    const std::vector<Case> cases = {
        {{}, 2},
        {{"--port", "0", "--overloaded", "yes"}, 2},
        {{"--port", "0", "--max-upload", "0"}, 2},
        {{"--port", "0", "--max-upload", "lots"}, 2},
        {{"--port", "0", "--days", "1.5"}, 2},
        {{"--port", "0", "--key", "server.key"}, 2},
        {{"--port", "0", "--data", scratch / "plain-file"}, 1},
        {{"--port", "0", "--database", ""}, 2},
        {{"--port", "0", "--database"}, 2},
        {{"--port", "0", "--dev-admin", "yes"}, 2},
        {{"--port", "0", "--data", scratch.path(), "--database",
          "postgresql://sprig@127.0.0.1:" + std::to_string(freePort()) + "/transfer"},
         1},
        {{"--port", "0", "--data", scratch.path(), "--cert", scratch / "none.pem", "--key",
          scratch / "none.key"},
         1},
    };
    for (const Case& c : cases) {
        std::string line;
        for (const std::string& arg : c.args)
            line += arg + " ";
        ServerProcess server;
        EXPECT_EQ(server.runToExit(SPRIG_TRANSFER_SERVER, c.args), c.exitCode) << line;
        EXPECT_FALSE(server.errors().empty()) << line;
        // A refused start must not announce that it listens, since that would tell a caller the
        // service is up.
        EXPECT_EQ(server.output().find("listening"), std::string::npos) << line;
    }
}

// Every TEST_P above becomes two tests, and storageName supplies the suffix that tells them apart
// in the results.
INSTANTIATE_TEST_SUITE_P(Storages, TransferServiceTest,
                         ::testing::Values(Storage::Embedded, Storage::Postgres), storageName);

}  // namespace
}  // namespace sprigtest
