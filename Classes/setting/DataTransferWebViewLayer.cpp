/*
 * Supplies the address of the data-transfer page and puts its localised title on the screen. The
 * address joins the configured content base, the folder of the current language and a rounded time
 * stamp, so requests within one time window share the same URL.
 */
#include "setting/DataTransferWebViewLayer.h"

#include <cstdint>

#include "engine/core/Clock.h"
#include "engine/ui/Text.h"

#include "Config/RuntimeSettings.h"
#include "common/ScreenFlow.h"
#include "kz/Localization.h"
#include "kz/LocalizationSupport.h"
#include "setting/DataTransferWebViewLayerReader.h"

namespace {

// The page's folder for the language the texts are shown in.
const char* languageFolder() {
    // English, and a value outside the listed cases, end at the last return, so the folder is
    // never null.
    switch (localization::currentLanguage()) {
        case localization::Language::JAPANESE:
            return "ja";
        case localization::Language::TRADITIONAL_CHINESE:
            return "zh-tw";
        case localization::Language::SIMPLIFIED_CHINESE:
            return "zh-cn";
        case localization::Language::ENGLISH:
            break;
    }
    return "en";
}

}  // namespace

DataTransferWebViewLayer* DataTransferWebViewLayer::load() {
    return ScreenFlow::load<DataTransferWebViewLayer, DataTransferWebViewLayerReader>(DOCUMENT);
}

void DataTransferWebViewLayer::onEnter() {
    NewsLayer::onEnter();
    if (auto* title = getChildByName<engine::ui::Text*>("TitleText"))
        title->setString(Localization::getText(TEXT_TITLE));
}

std::string DataTransferWebViewLayer::getURL() {
    int64_t now = engine::Clock::getInstance().nowSeconds();
    // Rounds down to a multiple of REFRESH_SECONDS: 1234567 gives 1230000. A C++ remainder keeps
    // the sign of the dividend, so -5 gives 0 here and needs the correction to -10000.
    int64_t stamp = now - now % REFRESH_SECONDS;
    if (stamp > now)  // a clock before 1970 still rounds down
        stamp -= REFRESH_SECONDS;
    return RuntimeSettings::contentBaseUrl() + "/Sprigloam/" + languageFolder() +
           "/data-transfer.html?" + std::to_string(stamp);
}
