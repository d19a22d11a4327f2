#include "content/ContentServer.h"

#include <chrono>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <utility>

#include <rapidjson/document.h>
#include <sys/stat.h>

#include "Config/BuildSettings.h"
#include "common/CommandLine.h"
#include "common/HttpDate.h"
#include "content/NewsCipher.h"

namespace servers {

namespace {

constexpr long kSecondsPerDay = 24 * 3600;
constexpr const char* kDayShiftPath = "/admin/days";
constexpr const char* kDayShiftParameter = "d";

bool isDirectory(const std::string& path) {
    struct stat info {};
    return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool readFile(const std::string& path, std::string* out) {
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return false;
    std::ostringstream bytes;
    bytes << file.rdbuf();
    *out = bytes.str();
    return !file.bad();
}

}  // namespace

ContentServer::ContentServer(std::string root, long dayShift)
    : _root(std::move(root)), _dayShift(dayShift) {}

bool ContentServer::load(std::string* error) {
    if (!isDirectory(_root)) {
        *error = "no content folder at " + _root;
        return false;
    }
    std::string sourcePath = _root + "/" + kNewsSource;
    std::string news;
    if (!readFile(sourcePath, &news)) {
        *error = "cannot read " + sourcePath;
        return false;
    }
    // Served even so: a broken document is how the game's handling of one is tried.
    rapidjson::Document document;
    document.Parse(news.c_str(), news.size());
    if (document.HasParseError() || !document.IsObject())
        std::fprintf(stderr, "warning: %s is not a JSON object\n", sourcePath.c_str());
    _newsData = encipherNews(news, SPRIG_TEXT_KEY);
    return true;
}

void ContentServer::install(httplib::Server& server) {
    server.set_pre_routing_handler(
        [](const httplib::Request& request, httplib::Response& response) {
            // The news document goes out enciphered only.
            if (request.path == std::string("/") + kNewsSource) {
                answerText(response, 404, "Not Found\n");
                return httplib::Server::HandlerResponse::Handled;
            }
            return httplib::Server::HandlerResponse::Unhandled;
        });
    server.Get(kNewsPath, [this](const httplib::Request&, httplib::Response& response) {
        serveNews(response);
    });
    auto dayShift = [this](const httplib::Request& request, httplib::Response& response) {
        serveDayShift(request, response);
    };
    server.Get(kDayShiftPath, dayShift);
    server.Post(kDayShiftPath, dayShift);
    server.set_mount_point("/", _root);
    server.set_file_extension_and_mimetype_mapping("html", "text/html; charset=utf-8");
    server.set_post_routing_handler([this](const httplib::Request&, httplib::Response& response) {
        response.set_header("Date", httpDate(now()));
    });
    server.set_logger([](const httplib::Request& request, const httplib::Response& response) {
        std::printf("%s %s %d\n", request.method.c_str(), request.path.c_str(), response.status);
        std::fflush(stdout);
    });
}

std::time_t ContentServer::now() const {
    std::time_t system = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    return system + _dayShift.load() * kSecondsPerDay;
}

void ContentServer::serveNews(httplib::Response& response) const {
    response.set_content(_newsData, "text/plain");
}

// GET answers the shift in days; POST with d=N sets it to N. Loopback callers only.
void ContentServer::serveDayShift(const httplib::Request& request, httplib::Response& response) {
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

void ContentServer::answerText(httplib::Response& response, int status, const std::string& text) {
    response.status = status;
    response.set_content(text, "text/plain; charset=utf-8");
}

}  // namespace servers
