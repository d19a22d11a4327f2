/*
 * Pins down the checked lookups KZMapAt and KZVectorAt: a present element comes back with no log
 * line from the map lookup, an absent one logs a single assertion line and throws
 * std::out_of_range. The last test fixes the form of the shared address and folder constants.
 */
#include <stdexcept>

#include <gtest/gtest.h>

#include "Config/Config.h"
#include "LogCapture.h"

namespace {

// Compared whole with the logged text, so a changed path, function name or line number in that
// text fails the tests.
const char* const MAP_AT_LINE =
    "engine_assert: jni/../../../Classes/Config.h function:KZMapAt line:14";
const char* const VECTOR_AT_LINE =
    "engine_assert: jni/../../../Classes/Config.h function:KZVectorAt line:15";

TEST(KZMapAtTest, FindsThePresentKeyWithoutLogging) {
    LogCapture log;
    engine::ValueMap map{{"id", engine::Value(7)}};
    EXPECT_EQ(KZMapAt(map, "id").asInt(), 7);
    EXPECT_TRUE(log.lines().empty());
}

TEST(KZMapAtTest, MissingKeyLogsTheAssertionLineAndThrows) {
    LogCapture log;
    engine::ValueMap map{{"id", engine::Value(7)}};
    EXPECT_THROW(KZMapAt(map, "price"), std::out_of_range);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0], MAP_AT_LINE);
}

TEST(KZVectorAtTest, IndexOutsideTheVectorLogsAndThrows) {
    engine::ValueVector vector{engine::Value(1), engine::Value(2)};
    EXPECT_EQ(KZVectorAt(vector, 1).asInt(), 2);
    // In a vector of two, 2 is one past the last index and -1 lies below the first.
    for (int index : {2, -1}) {
        LogCapture log;
        EXPECT_THROW(KZVectorAt(vector, index), std::out_of_range) << index;
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_EQ(log.lines()[0], VECTOR_AT_LINE);
    }
}

TEST(SharedConstantsTest, TransferBaseIsOneAddressUnderTwoNames) {
    EXPECT_EQ(API_BASE_URL, DATA_TRANSFER_API_BASE_URL);
    EXPECT_EQ(API_BASE_URL.rfind("https://", 0), 0u);
    EXPECT_EQ(API_BASE_URL.substr(API_BASE_URL.size() - 7), "/app-dm");
    EXPECT_EQ(BACKUP_DIRECTORY, "/backups/");
}

}  // namespace
