// The login bonus against the real content server: its "Date:" header is the server day, and
// moving that day (the --days flag, the admin request) offers the next bonus.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/network/HttpClient.h"
#include "engine/network/Network.h"

#include "Config/RuntimeSettings.h"
#include "LoginBonusFixture.h"
#include "ServerProcess.h"
#include "kz/GameData.h"

namespace {

using namespace loginbonustest;

class LoginBonusServerTest : public LoginBonusFixture {
protected:
    void startServer(const std::vector<std::string>& args) {
        std::vector<std::string> all{"--port", "0"};
        all.insert(all.end(), args.begin(), args.end());
        ASSERT_TRUE(_server.start(SPRIG_CONTENT_SERVER, all)) << _server.errors();
        RuntimeSettings::setContentBaseUrl(_server.url(""));
    }

    void collectBonus() { LoginBonusFixture::collectBonus(_server.errors()); }

    // The admin request that moves the server's day; its HTTP status.
    long moveServerDays(int days) {
        long status = 0;
        engine::HttpRequest* request = engine::HttpRequest::create();
        request->setRequestType(engine::HttpRequest::Type::HTTP_POST);
        request->setUrl(_server.url("/admin/days?d=" + std::to_string(days)));
        request->setResponseCallback([&status](engine::HttpClient*, engine::HttpResponse* answer) {
            status = answer ? answer->getResponseCode() : -1;
        });
        engine::HttpClient::getInstance()->send(request);
        EXPECT_TRUE(pumpUntil([&status] { return status != 0; }));
        return status;
    }

    sprigtest::ServerProcess _server;
};

TEST_F(LoginBonusServerTest, EachServerDayPaysTheNextBonusOfTheCycle) {
    startServer({"--days", "3"});
    const int silver = user()->getSilver();
    ASSERT_TRUE(engine::lifecycle::launch(_app));
    collectBonus();
    kz::GameData* data = kz::GameData::getInstance();
    const std::string firstDay = data->getDateString();
    EXPECT_TRUE(isServerDay(firstDay, 3)) << firstDay;
    EXPECT_TRUE(user()->hasLoginBonusGot(firstDay));
    EXPECT_EQ(user()->getSilver(), silver + 100);
    EXPECT_EQ(user()->getLoginDays(), 1);

    // Back from the background on the same server day: the date is fetched again, no bonus.
    engine::lifecycle::enterBackground(_app);
    engine::lifecycle::enterForeground(_app);
    ASSERT_TRUE(pumpUntil([] { return engine::network::inFlightCount() == 0; }));
    runFrames(60);
    EXPECT_EQ(bonusPop(), nullptr);
    EXPECT_EQ(user()->getLoginDays(), 1);

    // The server moves on a day; the next return from the background offers day 2.
    ASSERT_EQ(moveServerDays(4), 200);
    engine::lifecycle::enterBackground(_app);
    engine::lifecycle::enterForeground(_app);
    collectBonus();
    const std::string secondDay = data->getDateString();
    EXPECT_TRUE(isServerDay(secondDay, 4)) << secondDay;
    EXPECT_NE(secondDay, firstDay);
    EXPECT_TRUE(user()->hasLoginBonusGot(secondDay));
    EXPECT_EQ(user()->getSilver(), silver + 100 + 200);
    EXPECT_EQ(user()->getLoginDays(), 2);
}

}  // namespace
