#include "common/ShiftedClock.h"

#include <chrono>
#include <cstdio>

#include "common/HttpDate.h"

namespace servers {

namespace {

constexpr const char* kDayShiftParameter = "d";

}  // namespace

bool ShiftedClock::dayShiftFrom(const CommandLine& commandLine, long* days, std::string* error) {
    return commandLine.integer(kOption, -kMaxDayShift, kMaxDayShift, 0, days, error);
}

std::time_t ShiftedClock::now() const {
    std::time_t system = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    return system + _dayShift.load() * kSecondsPerDay;
}

void ShiftedClock::install(httplib::Server& server) {
    auto handler = [this](const httplib::Request& request, httplib::Response& response) {
        serve(request, response);
    };
    server.Get(kAdminPath, handler);
    server.Post(kAdminPath, handler);
}

void ShiftedClock::serve(const httplib::Request& request, httplib::Response& response) {
    if (request.remote_addr != "127.0.0.1") {
        answerText(response, 403, "Forbidden\n");
        return;
    }
    if (request.method == "POST") {
        long days = 0;
        if (!parseInteger(request.get_param_value(kDayShiftParameter), &days) ||
            days < -kMaxDayShift || days > kMaxDayShift) {
            answerText(response, 400, "d must be a whole number of days\n");
            return;
        }
        _dayShift = days;
        std::printf("day shift %ld\n", days);
    }
    answerText(response, 200,
               "days " + std::to_string(_dayShift.load()) + "\ndate " + httpDate(now()) + "\n");
}

void answerText(httplib::Response& response, int status, const std::string& text) {
    response.status = status;
    response.set_content(text, "text/plain; charset=utf-8");
}

}  // namespace servers
