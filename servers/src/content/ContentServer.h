#pragma once

#include <ctime>
#include <string>

#ifndef CPPHTTPLIB_OPENSSL_SUPPORT
#define CPPHTTPLIB_OPENSSL_SUPPORT
#endif
#include <httplib.h>

#include "common/ShiftedClock.h"

namespace servers {

// The static content server: the enciphered news file, the web pages under its root, and a
// "Date:" header on every answer from a clock that can be shifted by whole days.
class ContentServer {
public:
    static constexpr const char* NEWS_PATH = "/api/Sprigloam/news.data";
    // The news document in the root, enciphered into the news file at start-up.
    static constexpr const char* NEWS_SOURCE = "news.json";

    ContentServer(std::string root, long dayShift);

    // Reads and enciphers the news document; false, with the reason, when the root or the
    // document cannot be read.
    bool load(std::string* error);
    void install(httplib::Server& server);

    long dayShift() const { return _clock.dayShift(); }
    // The system clock moved by the day shift: the server's own idea of now.
    std::time_t now() const { return _clock.now(); }

private:
    void serveNews(httplib::Response& response) const;

    std::string _root;
    ShiftedClock _clock;
    std::string _newsData;
};

}  // namespace servers
