/*
 * Keeps a day offset in an atomic, adds it to the system time on each call of now, and lets a
 * loopback caller read or change it over HTTP while other threads use the clock.
 */
#include "common/ShiftedClock.h"

#include <chrono>
#include <cstdio>

#include "common/HttpDate.h"

namespace servers {

namespace {

constexpr const char* DAY_SHIFT_PARAMETER = "d";

}  // namespace

bool ShiftedClock::dayShiftFrom(const CommandLine& commandLine, long* days, std::string* error) {
    return commandLine.integer(OPTION, -MAX_DAY_SHIFT, MAX_DAY_SHIFT, 0, days, error);
}

std::time_t ShiftedClock::now() const {
    std::time_t system = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    // A shift of -2 takes 172800 seconds off the system time.
    return system + _dayShift.load() * SECONDS_PER_DAY;
}

void ShiftedClock::install(httplib::Server& server) {
    // The handler holds this pointer, so the clock must outlive the server's last request.
    auto handler = [this](const httplib::Request& request, httplib::Response& response) {
        serve(request, response);
    };
    server.Get(ADMIN_PATH, handler);
    server.Post(ADMIN_PATH, handler);
}

void ShiftedClock::serve(const httplib::Request& request, httplib::Response& response) {
    if (request.remote_addr != "127.0.0.1") {
        answerText(response, 403, "Forbidden\n");
        return;
    }
    if (request.method == "POST") {
        long days = 0;
        // A missing parameter reads as an empty string, which parseInteger rejects, so it is
        // answered 400 and the old shift stays.
        if (!parseInteger(request.get_param_value(DAY_SHIFT_PARAMETER), &days) ||
            days < -MAX_DAY_SHIFT || days > MAX_DAY_SHIFT) {
            answerText(response, 400, "d must be a whole number of days\n");
            return;
        }
        _dayShift = days;
        std::printf("day shift %ld\n", days);
    }
    // A successful POST ends here too, answering with the date after the move.
    answerText(response, 200,
               "days " + std::to_string(_dayShift.load()) + "\ndate " + httpDate(now()) + "\n");
}

void answerText(httplib::Response& response, int status, const std::string& text) {
    response.status = status;
    response.set_content(text, "text/plain; charset=utf-8");
}

}  // namespace servers
