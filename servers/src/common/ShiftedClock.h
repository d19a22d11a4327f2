#pragma once

#include <atomic>
#include <ctime>
#include <string>

#ifndef CPPHTTPLIB_OPENSSL_SUPPORT
#define CPPHTTPLIB_OPENSSL_SUPPORT
#endif
#include <httplib.h>

#include "common/CommandLine.h"

namespace servers {

// The system clock moved by whole days: a server's own idea of now, which tests move to try
// what happens on other days. Set by --days D at start-up and by POST /admin/days?d=N.
class ShiftedClock {
public:
    static constexpr long MAX_DAY_SHIFT = 36500;
    static constexpr long SECONDS_PER_DAY = 24 * 3600;
    static constexpr const char* OPTION = "days";
    static constexpr const char* ADMIN_PATH = "/admin/days";

    explicit ShiftedClock(long dayShift = 0) : _dayShift(dayShift) {}

    // --days D, or no shift when it is absent.
    static bool dayShiftFrom(const CommandLine& commandLine, long* days, std::string* error);

    long dayShift() const { return _dayShift.load(); }
    std::time_t now() const;

    // GET /admin/days answers the shift, POST with d=N sets it to N. Loopback callers only.
    void install(httplib::Server& server);

private:
    void serve(const httplib::Request& request, httplib::Response& response);

    std::atomic<long> _dayShift;
};

// A plain-text answer, for the admin requests and the servers' own refusals.
void answerText(httplib::Response& response, int status, const std::string& text);

}  // namespace servers
