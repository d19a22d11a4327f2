/*
 * Formats a time with fixed English name tables instead of strftime, whose names follow the
 * locale.
 */
#include "common/HttpDate.h"

#include <cstdio>

namespace servers {

std::string httpDate(std::time_t seconds) {
    static const char* const DAYS[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    static const char* const MONTHS[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                         "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    std::tm utc{};
    // gmtime_r fills the caller's own struct, so threads do not overwrite each other's result.
    if (gmtime_r(&seconds, &utc) == nullptr)
        return "";
    char text[40];
    // tm_year counts from 1900 and tm_mon from 0: second 0 has 70, 0 and weekday 4, giving "Thu,
    // 01 Jan 1970 00:00:00 GMT".
    std::snprintf(text, sizeof text, "%s, %02d %s %04d %02d:%02d:%02d GMT", DAYS[utc.tm_wday],
                  utc.tm_mday, MONTHS[utc.tm_mon], utc.tm_year + 1900, utc.tm_hour, utc.tm_min,
                  utc.tm_sec);
    return text;
}

}  // namespace servers
