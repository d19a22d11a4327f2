#pragma once

#include <chrono>
#include <ctime>
#include <string>

// The day of a development server, which reads the system clock (the game's device clock is
// virtual) shifted by whole days.
namespace sprigtest {

constexpr long DAY = 24 * 3600;
// How far the system clock may move while a test runs (across a midnight, say).
constexpr long CLOCK_SLACK = 120;

inline long systemSeconds() {
    return long(std::chrono::system_clock::to_time_t(std::chrono::system_clock::now()));
}

// "YYYYMMDD" in UTC.
inline std::string utcDate(long seconds) {
    time_t time = seconds;
    std::tm utc{};
    gmtime_r(&time, &utc);
    char text[16];
    std::strftime(text, sizeof text, "%Y%m%d", &utc);
    return text;
}

// Whether `date` is the server's day, its clock shifted by whole days.
inline bool isServerDay(const std::string& date, long shiftDays) {
    const long serverNow = systemSeconds() + shiftDays * DAY;
    return date == utcDate(serverNow) || date == utcDate(serverNow - CLOCK_SLACK);
}

}  // namespace sprigtest
