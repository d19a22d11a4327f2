#pragma once

#include <string>

#include "kz/BaseLayer.h"

namespace engine {
class HttpClient;
class HttpResponse;
}  // namespace engine

namespace kz {

// A screen base that fetches the news file: its reply carries the server date that corrects
// the clock, and the news and event settings. Every return to the foreground fetches again.
class DateLayer : public BaseLayer {
public:
    static constexpr const char* EVENT_DATE_GOT = "event_date_got";
    static constexpr const char* NEWS_PATH = "/api/Sprigloam/news.data";
    static constexpr const char* CERTIFICATE_BUNDLE = "cacert.pem";

    ENGINE_CREATE_FUNC(DateLayer)

    void onEnterForeground(engine::EventCustom* event) override;
    // Sends the news request; the reply comes later, on the main thread.
    virtual void getDate();

    // The reply handler reads no state of the layer that asked, so a reply that arrives after
    // that layer has gone is handled the same way.
    static void onHttpRequestCompleted(engine::HttpClient* client, engine::HttpResponse* response);
    // Applies the news members of a body; a body that does not decrypt or parse changes
    // nothing.
    static void parseNews(const std::string& body);

    // The address the news is fetched from (the content server's base address plus the path).
    static std::string getNewsUrl();

protected:
    DateLayer() = default;
};

}  // namespace kz
