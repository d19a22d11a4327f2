#include "kz/Localization.h"

#include "kz/LocalizationSupport.h"

using localization::currentLanguage;
using localization::format;
using localization::Language;

std::string Localization::getNewTheme(const std::string& themeName)
{
    const char* name = themeName.c_str();
    switch (currentLanguage()) {
    case Language::JAPANESE:
        return format("新しい背景「%s」を手に入れました！", name);
    case Language::TRADITIONAL_CHINESE:
        return format("獲得新場景【%s】!!", name);
    case Language::SIMPLIFIED_CHINESE:
        return format("获得新场景【%s】!!", name);
    case Language::ENGLISH:
        break;
    }
    return format("Got \"%s\", a new background!", name);
}

std::string Localization::getSpecialFieldThemeInfo(int flag)
{
    const bool isDefault = flag == 0;
    switch (currentLanguage()) {
    case Language::JAPANESE:
        return isDefault ? "初期背景だよ！" : "イベントの報酬背景だよ！";
    case Language::TRADITIONAL_CHINESE:
        return isDefault ? "初始場景" : "活動場景";
    case Language::SIMPLIFIED_CHINESE:
        return isDefault ? "初始场景" : "活动场景";
    case Language::ENGLISH:
        break;
    }
    return isDefault ? "Default background" : "Event background";
}
