#include "kz/DateLayer.h"

#include <cstdio>
#include <cstring>
#include <ctime>
#include <vector>

#include <rapidjson/document.h>

#include "engine/base/JsonDepth.h"
#include "engine/core/Clock.h"
#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"
#include "engine/network/HttpClient.h"

#include "Config/RuntimeSettings.h"
#include "kz/GameData.h"
#include "kz/UserData.h"

namespace kz {

namespace {

constexpr const char* EVENT_TIME_FORMAT = "%Y/%m/%d %H:%M:%S";

// One event date-time as the device's local time; false unless the whole text is the format.
bool parseLocalTime(const std::string& text, long* seconds) {
    struct tm broken;
    std::memset(&broken, 0, sizeof(broken));
    const char* rest = strptime(text.c_str(), EVENT_TIME_FORMAT, &broken);
    if (!rest)
        return false;
    while (*rest == ' ')
        ++rest;
    if (*rest != '\0')
        return false;
    // The device decides whether daylight saving applies on that date.
    broken.tm_isdst = -1;
    time_t converted = mktime(&broken);
    if (converted == static_cast<time_t>(-1))
        return false;
    *seconds = static_cast<long>(converted);
    return true;
}

std::vector<std::string> splitAtDashes(const std::string& text) {
    std::vector<std::string> parts(1);
    for (char c : text) {
        if (c == '-')
            parts.emplace_back();
        else
            parts.back() += c;
    }
    return parts;
}

// "begin-end": exactly two parts, each a date-time; otherwise the period stays as it was.
void applyEventPeriod(const std::string& text) {
    std::vector<std::string> parts = splitAtDashes(text);
    if (parts.size() != 2)
        return;
    long begin = 0;
    long end = 0;
    if (!parseLocalTime(parts[0], &begin) || !parseLocalTime(parts[1], &end))
        return;
    GameData* data = GameData::getInstance();
    data->setEventBeginTime(begin);
    data->setEventEndTime(end);
}

void forgetServerDate() {
    GameData* data = GameData::getInstance();
    data->setDateString("");
    data->setTimeDiff(0);
}

}  // namespace

void DateLayer::onEnterForeground(engine::EventCustom* event) {
    BaseLayer::onEnterForeground(event);
    getDate();
}

std::string DateLayer::getNewsUrl() {
    return RuntimeSettings::contentBaseUrl() + NEWS_PATH;
}

void DateLayer::getDate() {
    std::string url = getNewsUrl();
    // The development authority for a server on this machine, the build's bundle elsewhere.
    engine::HttpClient* client = engine::HttpClient::getInstance();
    client->setSSLVerification(RuntimeSettings::caBundleFor(url));

    // The device time in the query keeps caches from answering.
    std::vector<char> address(url.size() + 32);
    std::snprintf(address.data(), address.size(), "%s?%ld", url.c_str(),
                  static_cast<long>(engine::Clock::getInstance().nowSeconds()));

    engine::HttpRequest* request = engine::HttpRequest::create();
    request->setRequestType(engine::HttpRequest::Type::HTTP_GET);
    request->setUrl(address.data());
    request->setResponseCallback(&DateLayer::onHttpRequestCompleted);
    client->send(request);
}

void DateLayer::onHttpRequestCompleted(engine::HttpClient* client, engine::HttpResponse* response) {
    (void)client;
    if (!response)
        return;
    if (!response->isSucceed()) {
        forgetServerDate();
        return;
    }
    parseNews(response->getResponseDataString());
    if (GameData::getInstance()->parseHttpHeader(response->getResponseHeader())) {
        UserData::getInstance()->setLogin(false);
        engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(EVENT_DATE_GOT);
    } else {
        forgetServerDate();
    }
}

void DateLayer::parseNews(const std::string& body) {
    std::string text = GameData::decrypt(body);
    // The body comes from the network and the parser recurses once per level.
    if (!engine::documents::jsonDepthWithin(text))
        return;
    rapidjson::Document document;
    document.Parse(text.c_str());
    if (document.HasParseError() || !document.IsObject())
        return;

    GameData* data = GameData::getInstance();
    auto member = [&document](const char* name) -> const rapidjson::Value* {
        auto it = document.FindMember(name);
        return it == document.MemberEnd() ? nullptr : &it->value;
    };
    if (const rapidjson::Value* v = member("version"); v && v->IsInt())
        data->setNewsVersion(v->GetInt());
    if (const rapidjson::Value* v = member("news"); v && v->IsBool())
        data->setHasNews(v->GetBool());
    if (const rapidjson::Value* v = member("force_event_label"); v && v->IsBool())
        data->setForceEventLabel(v->GetBool());
    if (const rapidjson::Value* v = member("event"); v && v->IsString())
        applyEventPeriod(std::string(v->GetString(), v->GetStringLength()));
    if (const rapidjson::Value* v = member("friend_id"); v && v->IsInt())
        data->setEventFriendId(v->GetInt());
    if (const rapidjson::Value* v = member("ap"); v && v->IsInt())
        data->setEventFriendAppearancePercentage(v->GetInt());
    if (const rapidjson::Value* v = member("cp"); v && v->IsInt())
        data->setEventFriendCatchPercentage(v->GetInt());
}

}  // namespace kz
