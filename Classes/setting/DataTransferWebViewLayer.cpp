#include "setting/DataTransferWebViewLayer.h"

#include <cstdint>

#include "engine/Clock.h"

#include "Config/RuntimeSettings.h"
#include "common/ScreenFlow.h"
#include "kz/UserData.h"
#include "setting/DataTransferWebViewLayerReader.h"

namespace {

const char* languageFolder(int languageCode) {
    switch (languageCode) {
        case 1:
            return "ja";
        case 2:
            return "zh-tw";
        case 3:
            return "zh-cn";
        default:
            return "en";
    }
}

}  // namespace

DataTransferWebViewLayer* DataTransferWebViewLayer::load() {
    return ScreenFlow::load<DataTransferWebViewLayer, DataTransferWebViewLayerReader>(DOCUMENT);
}

std::string DataTransferWebViewLayer::getURL() {
    int64_t now = engine::Clock::getInstance().nowSeconds();
    int64_t stamp = now - now % REFRESH_SECONDS;
    if (stamp > now)  // a clock before 1970 still rounds down
        stamp -= REFRESH_SECONDS;
    return RuntimeSettings::contentBaseUrl() + "/Sprigloam/" +
           languageFolder(kz::UserData::getInstance()->getLanguageCode()) + "/data-transfer.html?" +
           std::to_string(stamp);
}
