/*
 * Serves a folder of web pages over an httplib server, with one document in it, the news, held
 * back and sent enciphered instead. load runs first: it reads the document once and keeps the
 * cipher text in _newsData, so a later edit of the file shows after the next load. install then
 * hooks the routes, the clock and the log into a server; its handlers capture `this`, so the
 * object must outlive that server.
 */
#include "content/ContentServer.h"

#include <cstdio>
#include <fstream>
#include <sstream>
#include <utility>

#include <rapidjson/document.h>
#include <sys/stat.h>

#include "engine/base/JsonDepth.h"

#include "Config/BuildSettings.h"
#include "common/HttpDate.h"
#include "content/NewsCipher.h"

namespace servers {

namespace {

bool isDirectory(const std::string& path) {
    struct stat info {};
    return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// An empty file is read as an empty string with true: inserting its empty buffer sets the fail bit
// on `bytes`, which is not asked.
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
    : _root(std::move(root)), _clock(dayShift) {}

bool ContentServer::load(std::string* error) {
    if (!isDirectory(_root)) {
        *error = "no content folder at " + _root;
        return false;
    }
    std::string sourcePath = _root + "/" + NEWS_SOURCE;
    std::string news;
    if (!readFile(sourcePath, &news)) {
        *error = "cannot read " + sourcePath;
        return false;
    }
    // Served even so: a broken document is how the game's handling of one is tried. Too deep
    // a document is not parsed here (the parser recurses), only served.
    if (!engine::documents::jsonDepthWithin(news)) {
        std::fprintf(stderr, "warning: %s nests too deep to check\n", sourcePath.c_str());
    } else {
        rapidjson::Document document;
        document.Parse(news.c_str(), news.size());
        if (document.HasParseError() || !document.IsObject())
            std::fprintf(stderr, "warning: %s is not a JSON object\n", sourcePath.c_str());
    }
    _newsData = encipherNews(news, SPRIG_TEXT_KEY);
    return true;
}

void ContentServer::install(httplib::Server& server) {
    // Runs before the routes and the mount point, which would otherwise hand out the plain
    // document from _root. Handled ends the routing there; Unhandled lets httplib go on.
    server.set_pre_routing_handler(
        [](const httplib::Request& request, httplib::Response& response) {
            // The news document goes out enciphered only.
            if (request.path == std::string("/") + NEWS_SOURCE) {
                answerText(response, 404, "Not Found\n");
                return httplib::Server::HandlerResponse::Handled;
            }
            return httplib::Server::HandlerResponse::Unhandled;
        });
    server.Get(NEWS_PATH, [this](const httplib::Request&, httplib::Response& response) {
        serveNews(response);
    });
    _clock.install(server);
    server.set_mount_point("/", _root);
    server.set_file_extension_and_mimetype_mapping("html", "text/html; charset=utf-8");
    server.set_post_routing_handler([this](const httplib::Request&, httplib::Response& response) {
        response.set_header("Date", httpDate(now()));
    });
    // The flush puts a line out at once even when standard output is a pipe or a file, where it is
    // buffered in blocks.
    server.set_logger([](const httplib::Request& request, const httplib::Response& response) {
        std::printf("%s %s %d\n", request.method.c_str(), request.path.c_str(), response.status);
        std::fflush(stdout);
    });
}

void ContentServer::serveNews(httplib::Response& response) const {
    response.set_content(_newsData, "text/plain");
}

}  // namespace servers
