#pragma once

#include <string>

#include "engine/network/HttpClient.h"
#include "engine/ui/Text.h"

#include "ScreenTestFixture.h"
#include "kz/DateLayer.h"
#include "kz/GameData.h"
#include "main/HeaderLayer.h"
#include "main/LoginBonusLayer.h"
#include "main/MainScene.h"

// The garden on a device whose field tutorial is done, over the build's real tables, sheets
// and documents. No content server answers; server dates arrive through the real reply
// handler of the date request.
class LoginBonusTestFixture : public ScreenTestFixture {
protected:
    static constexpr const char* DAY_ONE = "Thu, 01 Jan 2026 09:00:00 GMT";
    static constexpr const char* DAY_ONE_LATER = "Thu, 01 Jan 2026 21:30:00 GMT";
    static constexpr const char* DAY_TWO = "Fri, 02 Jan 2026 08:00:00 GMT";

    void SetUp() override {
        ScreenTestFixture::SetUp();
        listenToHostAndAudio();
        closeContentServer();
        loadIntroAssets();
        user()->setTutorialDone();
    }

    static kz::GameData* data() { return kz::GameData::getInstance(); }

    // A successful news reply whose "Date:" header gives the server's time.
    static void serverDateArrives(const std::string& httpDate) {
        engine::HttpRequest* request = engine::HttpRequest::create();
        auto* response = new engine::HttpResponse(request);
        response->setSucceed(true);
        response->setResponseCode(200);
        response->setResponseHeader("HTTP/1.1 200 OK\r\nDate: " + httpDate +
                                    "\r\nContent-Length: 0\r\n\r\n");
        kz::DateLayer::onHttpRequestCompleted(nullptr, response);
        response->release();
    }

    static LoginBonusLayer* bonusPop(MainScene* garden) {
        return garden->getChildByName<LoginBonusLayer*>(LAYER_NAME_LOGIN_BONUS);
    }

    // Over the pop-up's backdrop, away from the card and the reward.
    static void tapBackdrop() { tapAt(engine::Vec2(320, 1010)); }
    static void tapReward(LoginBonusLayer* pop) {
        tap(pop->getChildByName(LoginBonusLayer::RESULT_LAYOUT));
    }

    // The header's figure for silver or gold, as drawn.
    static std::string headerFigure(MainScene* garden, const char* nodeName) {
        auto* label = find<engine::ui::Text>(
            garden->getHeaderLayer(), std::string(nodeName) + "/" + HeaderLayer::VALUE_LABEL);
        return label ? label->getString() : "<no figure>";
    }
};
