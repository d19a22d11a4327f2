#pragma once

#include <string>

#include "common/NewsLayer.h"

// The data-transfer instructions: the content server's page in the player's language.
class DataTransferWebViewLayer : public NewsLayer {
public:
    static constexpr const char* DOCUMENT = "setting/DataTransferWebViewLayer.csb";
    // The page is fetched afresh at most once per this many seconds.
    static constexpr long REFRESH_SECONDS = 10000;
    static constexpr int TEXT_TITLE = 35;

    ENGINE_CREATE_FUNC(DataTransferWebViewLayer)
    static DataTransferWebViewLayer* load();  // through ScreenFlow::load; null when missing
    std::string getURL() override;
    void onEnter() override;
};
