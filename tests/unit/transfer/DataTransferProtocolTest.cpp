/*
 * Checks the text side of a data transfer: the addresses and header lines that go out, the JSON
 * answers that come back, and the text number shown for a failed response. Nothing is sent; the
 * tests pass in strings and a response filled in by hand. Most run through a table of inputs with
 * the expected outcome. In the answers, 0 is success and -1 stands for a body that gives no usable
 * code, so that a damaged answer cannot pass as success.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/network/HttpClient.h"
#include "engine/network/Network.h"

#include "Config/RuntimeSettings.h"
#include "GameTestFixture.h"
#include "kz/GameData.h"
#include "setting/DataTransferProtocol.h"

namespace {

namespace protocol = DataTransferProtocol;

class DataTransferProtocolTest : public GameTestFixture {};

TEST_F(DataTransferProtocolTest, TransferCodeBecomesOnePathSegment) {
    // Letters, digits and the signs - . _ ~ stay as they are; other bytes become % and two hex
    // digits. The slash in "../uploads" turns into %2F, so a typed code stays one segment below
    // backups/. The percent sign is encoded too, or "100%" would read as a broken escape. Encoding
    // goes by byte: 码 is three bytes in UTF-8 and gives %E7%A0%81.
    const struct {
        std::string typed;
        std::string segment;
    } cases[] = {
        {"ABCD234567", "ABCD234567"}, {"a-b.c_d~e", "a-b.c_d~e"}, {"../uploads", "..%2Fuploads"},
        {"a b?c#d", "a%20b%3Fc%23d"}, {"100%", "100%25"},         {"码", "%E7%A0%81"},
    };
    RuntimeSettings::setTransferBaseUrl("https://127.0.0.1:8444/app-dm");
    for (const auto& c : cases) {
        EXPECT_EQ(protocol::percentEncodeSegment(c.typed), c.segment) << c.typed;
        EXPECT_EQ(protocol::backupUrl(c.typed),
                  "https://127.0.0.1:8444/app-dm/backups/" + c.segment);
    }
    // Unlike a typed code, an archive path keeps its slash, so "ab/cd" stays two segments.
    EXPECT_EQ(protocol::archiveUrl("ab/cd"), "https://127.0.0.1:8444/app-dm/uploads/ab/cd.zip");
}

TEST_F(DataTransferProtocolTest, ControlCharactersAreFoundAnywhere) {
    // The last entry gives its length, 3, because a string made from the plain literal would end
    // at the zero byte and hold just "A".
    const std::string bad[] = {"AB\rCD", "AB\nCD", "\tABC", "ABC\x7f", std::string("A\0B", 3)};
    for (const std::string& code : bad)
        EXPECT_TRUE(engine::network::hasControlCharacter(code)) << code;
    EXPECT_FALSE(engine::network::hasControlCharacter("ABCD 2345"));
    // The bytes of these characters are all 0x80 or above. Compared as signed chars they would be
    // negative, and a plain "below 0x20" test would take them for control characters.
    EXPECT_FALSE(engine::network::hasControlCharacter("认证号码"));
}

TEST_F(DataTransferProtocolTest, HeaderLinesComeInTheirOrder) {
    std::vector<std::string> lines = protocol::headerLines("KEY23456");
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], "Content-Type: application/json; charset=utf-8;");
    EXPECT_EQ(lines[1].rfind("Token: ", 0), 0u);
    // The token's value is not fixed here; it just must not be empty.
    EXPECT_GT(lines[1].size(), std::string("Token: ").size());
    EXPECT_EQ(lines[2], "Auth-Code: KEY23456");
    // Without an auth code its line is left out altogether, not sent with an empty value.
    EXPECT_EQ(protocol::headerLines().size(), 2u);
}

TEST_F(DataTransferProtocolTest, UploadAnswerNeedsCodeZeroAndBothStrings) {
    // The code must be a JSON number whose integer part is 0, so 0.9 is accepted while the string
    // "0" and a missing code are not. Both id and key have to be strings: a number or null is
    // refused, not converted. An object inside an array and a body that lacks its closing brace
    // are refused as well.
    const struct {
        const char* body;
        bool accepted;
    } cases[] = {
        {R"({"error_code":0,"id":"ID23456789","key":"KEY23456"})", true},
        {R"({"error_code":0.9,"id":"ID23456789","key":"KEY23456"})", true},
        {R"({"error_code":0,"id":"ID23456789"})", false},
        {R"({"error_code":0,"id":"ID23456789","key":null})", false},
        {R"({"error_code":0,"id":23456789,"key":"KEY23456"})", false},
        {R"({"error_code":"0","id":"ID23456789","key":"KEY23456"})", false},
        {R"({"error_code":1,"id":"ID23456789","key":"KEY23456"})", false},
        {R"({"id":"ID23456789","key":"KEY23456"})", false},
        {R"([{"error_code":0,"id":"ID23456789","key":"KEY23456"}])", false},
        {R"({"error_code":0,"id":"ID23456789","key":"KEY23456")", false},
        {"", false},
    };
    for (const auto& c : cases) {
        protocol::UploadCodes codes;
        EXPECT_EQ(protocol::readUploadAnswer(c.body, &codes), c.accepted) << c.body;
        if (c.accepted) {
            // The answer's id is the transfer code and its key is the auth code; the two are
            // checked apart because swapping them would still give two valid strings.
            EXPECT_EQ(codes.transferCode, "ID23456789");
            EXPECT_EQ(codes.authCode, "KEY23456");
        }
    }
}

TEST_F(DataTransferProtocolTest, BackupAnswerGivesItsResultAndPath) {
    // Fractions are cut toward zero, so 10.5 gives 10 and -0.5 gives 0. The number 1e300 does not
    // fit an int and gives -1. Whenever the result is -1 the path stays empty, even if the body
    // held one. A path that is no string is dropped, but the result of 0 beside it is kept.
    const struct {
        const char* body;
        int result;
        const char* path;
    } cases[] = {
        {R"({"error_code":0,"path":"ab/cdef"})", 0, "ab/cdef"},
        {R"({"error_code":9})", 9, ""},
        {R"({"error_code":10.5})", 10, ""},
        {R"({"error_code":3})", 3, ""},
        {R"({"error_code":-0.5,"path":"ab/cd"})", 0, "ab/cd"},
        {R"({"error_code":"late","path":"ab/cd"})", -1, ""},
        {R"({"error_code":"0","path":"ab/cd"})", -1, ""},
        {R"({"error_code":true,"path":"ab/cd"})", -1, ""},
        {R"({"error_code":{},"path":"ab/cd"})", -1, ""},
        {R"({"error_code":0,"path":7})", 0, ""},
        {R"({"error_code":1e300})", -1, ""},
        {R"({"error_code":null,"path":"ab/cd"})", -1, ""},
        {R"({"path":"ab/cd"})", -1, ""},
        {R"("error_code")", -1, ""},
        {"<html>", -1, ""},
    };
    for (const auto& c : cases) {
        protocol::BackupAnswer answer = protocol::readBackupAnswer(c.body);
        EXPECT_EQ(answer.result, c.result) << c.body;
        EXPECT_EQ(answer.path, c.path) << c.body;
    }
    // Nested past any real answer: refused before the parser recurses into it.
    EXPECT_EQ(protocol::readBackupAnswer(std::string(100000, '[')).result, -1);
}

TEST_F(DataTransferProtocolTest, ResultCodeIsANumbersIntegerPart) {
    EXPECT_EQ(protocol::readResultCode(R"({"error_code":8})"), 8);
    EXPECT_EQ(protocol::readResultCode(R"({"error_code":0.25})"), 0);
    EXPECT_EQ(protocol::readResultCode(R"({"error_code":"0"})"), -1);
    EXPECT_EQ(protocol::readResultCode(R"({"error_code":true})"), -1);
    // An array has no error_code to look up, so the 0 inside it does not count as success.
    EXPECT_EQ(protocol::readResultCode(R"([0])"), -1);
    EXPECT_EQ(protocol::readResultCode(""), -1);
}

TEST_F(DataTransferProtocolTest, FailedAnswersTellNoConnectionFromServerError) {
    engine::HttpRequest* request = engine::HttpRequest::create();
    engine::RefPtr<engine::HttpResponse> response(new engine::HttpResponse(request));
    // The RefPtr holds a reference of its own, so the one that came with new is given up here,
    // leaving the RefPtr to free the response.
    response->release();
    // No response at all and a response code of -1 both mean that no server was reached, text 52.
    // A 500 shows that one answered, which is text 53.
    EXPECT_EQ(protocol::networkFailureText(nullptr), 52);
    response->setResponseCode(-1);
    EXPECT_EQ(protocol::networkFailureText(response.get()), 52);
    response->setResponseCode(500);
    EXPECT_EQ(protocol::networkFailureText(response.get()), 53);
    response->setResponseCode(200);
    response->setSucceed(true);
    // 0 is no text number but means that nothing failed. Both the code 200 and the succeed flag
    // are set for it.
    EXPECT_EQ(protocol::networkFailureText(response.get()), 0);
}

}  // namespace
