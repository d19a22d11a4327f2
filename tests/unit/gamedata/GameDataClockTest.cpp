// The server clock from the news reply, calendar arithmetic, events and remaining-time texts.

#include <ctime>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/Clock.h"

#include "GameTestFixture.h"
#include "kz/GameData.h"
#include "kz/Localization.h"
#include "kz/UserData.h"

namespace {

// The value is 17525 whole days of 86400 seconds, 1514160000, plus 43200 seconds for noon.
constexpr long CHRISTMAS_NOON_2017 = 1514203200;  // Mon, 25 Dec 2017 12:00:00 GMT

// A date header leaves two things behind in GameData: a date string, and a difference of server
// time minus device time. The event check depends on both. The exact comparisons with deviceNow()
// hold as long as engine::Clock stands still between two reads; a test that needs time to pass
// moves it with advance().
class GameDataClockTest : public GameTestFixture {
protected:
    static kz::GameData* data() { return kz::GameData::getInstance(); }
    static long deviceNow() { return static_cast<long>(engine::Clock::getInstance().nowSeconds()); }
};

TEST_F(GameDataClockTest, TheDateHeaderSetsDateAndDifference) {
    const std::string headers =
        "HTTP/1.1 200 OK\r\nContent-Type: application/octet-stream\r\n"
        "Date: Mon, 25 Dec 2017 12:00:00 GMT\r\nContent-Length: 12\r\n\r\n";
    ASSERT_TRUE(data()->parseHttpHeader(headers));
    EXPECT_EQ(data()->getDateString(), "20171225");
    // The difference is server minus device, so the device time plus this difference gives the
    // server time back, as the next check shows.
    EXPECT_EQ(data()->getTimeDiff(), CHRISTMAS_NOON_2017 - deviceNow());
    EXPECT_EQ(data()->getCorrectedTime(), CHRISTMAS_NOON_2017);

    // The corrected time moves on with the device clock.
    engine::Clock::getInstance().advance(90);
    EXPECT_EQ(data()->getCorrectedTime(), CHRISTMAS_NOON_2017 + 90);
}

// getHttpHeaderDate returns the whole line, field name included, and cuts it at the line feed, so
// the carriage return of a CRLF header is still at its end. parseDate has to accept the line in
// that form.
TEST_F(GameDataClockTest, TheDateLineIsTheFirstLineHoldingDate) {
    // The trailing carriage return stays in the line and does not hinder the reading.
    EXPECT_EQ(
        kz::GameData::getHttpHeaderDate("Server: x\r\nDate: Tue, 02 Jan 2018 00:00:01 GMT\r\n"),
        "Date: Tue, 02 Jan 2018 00:00:01 GMT\r");
    EXPECT_TRUE(data()->parseDate("Date: Tue, 02 Jan 2018 00:00:01 GMT\r"));
    EXPECT_EQ(data()->getDateString(), "20180102");

    // Another field whose name ends in "Date" is not the date line, wherever it comes.
    const std::string headers =
        "X-Date: Sun, 24 Dec 2017 12:00:00 GMT\nDate: Mon, 25 Dec 2017 12:00:00 GMT\n";
    // A plain search for "Date:" would stop inside "X-Date:" and give 24 December, so the field
    // name has to begin the line.
    EXPECT_EQ(kz::GameData::getHttpHeaderDate(headers), "Date: Mon, 25 Dec 2017 12:00:00 GMT");
    EXPECT_EQ(kz::GameData::getHttpHeaderDate("X-Date: Mon, 25 Dec 2017 12:00:00 GMT\n"), "");

    EXPECT_EQ(kz::GameData::getHttpHeaderDate("Content-Length: 3\nServer: x\n"), "");
    EXPECT_EQ(kz::GameData::getHttpHeaderDate(""), "");
}

// Field names carry no case: HTTP/2 sends them in lower case, and HTTP/1.1 peers vary.
TEST_F(GameDataClockTest, TheDateHeaderIsReadWhateverTheCaseOfItsName) {
    // Besides the case of the name, the list varies the form: the HTTP/2 status lines have no
    // reason phrase, and "DaTe:Mon" has no blank after the colon.
    const char* headers[] = {
        "HTTP/2 200 \r\nserver: nghttpd\r\ndate: Mon, 25 Dec 2017 12:00:00 GMT\r\n\r\n",
        "HTTP/1.1 200 OK\r\ndate: Mon, 25 Dec 2017 12:00:00 GMT\r\n\r\n",
        "HTTP/1.1 200 OK\r\nDATE: Mon, 25 Dec 2017 12:00:00 GMT\r\n\r\n",
        "HTTP/1.1 200 OK\r\nDaTe:Mon, 25 Dec 2017 12:00:00 GMT\r\n\r\n",
        // Month and day names carry no case either.
        "HTTP/2 200 \r\ndate: mon, 25 DEC 2017 12:00:00 GMT\r\n\r\n",
    };
    for (const char* header : headers) {
        // Both values are cleared in each round. Otherwise the date left by the previous header
        // would satisfy the checks for one that set nothing.
        data()->setDateString("");
        data()->setTimeDiff(0);
        EXPECT_TRUE(data()->parseHttpHeader(header)) << header;
        EXPECT_EQ(data()->getDateString(), "20171225") << header;
        EXPECT_EQ(data()->getTimeDiff(), CHRISTMAS_NOON_2017 - deviceNow()) << header;
    }
}

TEST_F(GameDataClockTest, AnUnreadableDateFallsBackToTheDeviceClock) {
    const char* broken[] = {
        "Date: Mon, 25 Foo 2017 12:00:00 GMT",
        "Date: 2017-12-25T12:00:00Z",
        "Date: Mon, 25 Dec 2017",
        "X-Date: Mon, 25 Dec 2017 12:00:00 GMT",
    };
    // Each line starts from a stale date and a difference of 77, so the test sees that a failed
    // parseDate clears both. With a difference of 0 the corrected time is the device time. The
    // four lines fail on an unknown month, another date format, a missing time of day and a
    // foreign field name.
    for (const char* line : broken) {
        data()->setDateString("20170101");
        data()->setTimeDiff(77);
        EXPECT_FALSE(data()->parseDate(line)) << line;
        EXPECT_TRUE(data()->getDateString().empty()) << line;
        EXPECT_EQ(data()->getTimeDiff(), 0) << line;
    }
    // No line at all leaves the clock alone; the caller decides.
    data()->setDateString("20170101");
    // Here parseHttpHeader finds no date line and returns false before anything is cleared, unlike
    // parseDate on a line it can't read.
    EXPECT_FALSE(data()->parseHttpHeader("Server: x\r\n"));
    EXPECT_EQ(data()->getDateString(), "20170101");
}

struct CalendarCase {
    int year, month, day, hour, minute, second;  // month 0-based, may leave 0..11
    long expected;
};

// The month may lie outside the year and carries into it: month 13 of 2016 is month 1 of 2017,
// February. Negative months borrow: -13 of 2019 goes back two years and leaves month 11, December
// 2017. A division that rounds toward zero would stop at year 2018 and month -1.
TEST_F(GameDataClockTest, MyTimegmCountsUtcSecondsWithMonthCarryAndLeapYears) {
    const CalendarCase cases[] = {
        {1970, 0, 1, 0, 0, 0, 0},
        {1969, 11, 31, 23, 59, 59, -1},
        {2017, 11, 25, 12, 0, 0, CHRISTMAS_NOON_2017},
        {2019, 0, 15, 6, 30, 15, 1547533815},
        {2016, 13, 1, 0, 0, 0, 1485907200},   // 13 months = Feb 2017
        {2015, 24, 1, 0, 0, 0, 1483228800},   // Jan 2017
        {2018, -1, 1, 0, 0, 0, 1512086400},   // Dec 2017
        {2019, -13, 1, 0, 0, 0, 1512086400},  // Dec 2017
        {2016, 1, 29, 23, 59, 59, 1456790399},
        {2000, 1, 29, 0, 0, 0, 951782400},  // divisible by 400: leap
        {2000, 2, 1, 0, 0, 0, 951868800},
        {1900, 2, 1, 0, 0, 0, -2203891200},  // divisible by 100: not leap
        {2100, 2, 1, 0, 0, 0, 4107542400},
    };
    for (const CalendarCase& c : cases) {
        struct tm time = {};
        // struct tm counts its years from 1900, so 1969 becomes 69 and 1900 becomes 0.
        time.tm_year = c.year - 1900;
        time.tm_mon = c.month;
        time.tm_mday = c.day;
        time.tm_hour = c.hour;
        time.tm_min = c.minute;
        time.tm_sec = c.second;
        time.tm_wday = 6;  // not read
        time.tm_yday = 300;
        EXPECT_EQ(kz::GameData::my_timegm(&time), c.expected)
            << c.year << "-" << c.month << "-" << c.day;
    }
}

TEST_F(GameDataClockTest, EventsIncludeBothEndsOfTheirPeriod) {
    // isInEvent needs a date string as well as a time inside the period, so the header line is
    // read first.
    ASSERT_TRUE(data()->parseDate("Date: Mon, 25 Dec 2017 12:00:00 GMT"));
    data()->setEventBeginTime(CHRISTMAS_NOON_2017);
    data()->setEventEndTime(CHRISTMAS_NOON_2017 + 3600);
    EXPECT_TRUE(data()->isInEvent());

    engine::Clock& clock = engine::Clock::getInstance();
    // The corrected time is now exactly the end time, which still counts; one second more is
    // outside.
    clock.advance(3600);
    EXPECT_TRUE(data()->isInEvent());
    clock.advance(1);
    EXPECT_FALSE(data()->isInEvent());

    // The corrected time stands at noon plus 3601 seconds, so this period begins one second in the
    // future and tests the lower bound.
    data()->setEventBeginTime(CHRISTMAS_NOON_2017 + 3602);
    data()->setEventEndTime(CHRISTMAS_NOON_2017 + 7200);
    EXPECT_FALSE(data()->isInEvent());

    // Without a server date there is no event, whatever the period says.
    data()->setEventBeginTime(0);
    // With the begin at 0 and the end at noon plus 7200 the corrected time lies inside the period,
    // so the empty date string alone makes the answer false.
    data()->setDateString("");
    EXPECT_FALSE(data()->isInEvent());
    EXPECT_FALSE(kz::GameData::isIn2017FanEvent());
}

TEST_F(GameDataClockTest, RemainingTimeTextsPickTheirUnit) {
    // The language has to be set before the table below is built, because its expected texts come
    // from Localization at that moment.
    kz::UserData::getInstance()->setLanguageCode(4);
    // Seconds are rounded to the nearest unit: 90 seconds are 1.5 minutes and give 2, while 61
    // give 1. Above an hour the steps are half hours: 5400 seconds are one and a half hours, 6000
    // are 1.67 hours and round to 2. Between the units stand two fixed texts, number 12 from 51 to
    // 59 seconds and number 11 just above 55 minutes.
    const std::pair<int, std::string> cases[] = {
        {0, Localization::getLeftSeconds(0)},     {50, Localization::getLeftSeconds(50)},
        {51, Localization::getText(12)},          {59, Localization::getText(12)},
        {61, Localization::getLeftMinutes(1)},    {90, Localization::getLeftMinutes(2)},
        {3300, Localization::getLeftMinutes(55)}, {3301, Localization::getText(11)},
        {3600, Localization::getLeftHours(1)},    {5400, Localization::getLeftHalfHours(1)},
        {6000, Localization::getLeftHours(2)},    {9000, Localization::getLeftHalfHours(2)},
    };
    for (const auto& [seconds, text] : cases) {
        EXPECT_EQ(kz::GameData::getTextFromSeconds(seconds), text) << seconds;
    }
    // The written-out text pins the wording; the loop alone compares Localization with itself.
    EXPECT_EQ(kz::GameData::getTextFromSeconds(3300), "about 55 minutes");
    kz::UserData::getInstance()->setLanguageCode(3);
    EXPECT_EQ(kz::GameData::getTextFromSeconds(5400), "大约1个半小时");
}

}  // namespace
