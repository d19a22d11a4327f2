/*
 * Builds the sentences that tell the player about field and house backgrounds, worded for the
 * current language. The theme functions look up names in kz::GameData, and the field one also
 * reads the friend count from kz::UserData to choose between a "still needed" and an "earned"
 * sentence. Both fall back on getSpecialFieldThemeInfo: for a field theme without a friend record,
 * and for house item 0 without an item record. Nothing is stored here.
 */
#include "Config/Config.h"
#include "kz/GameData.h"
#include "kz/Localization.h"
#include "kz/LocalizationSupport.h"
#include "kz/UserData.h"

using localization::currentLanguage;
using localization::format;
using localization::Language;

std::string Localization::getNewTheme(const std::string& themeName) {
    const char* name = themeName.c_str();
    switch (currentLanguage()) {
        case Language::JAPANESE:
            return format("新しい背景「%s」を手に入れました！", name);
        case Language::TRADITIONAL_CHINESE:
            return format("獲得新場景【%s】!!", name);
        case Language::SIMPLIFIED_CHINESE:
            return format("获得新场景【%s】!!", name);
        case Language::ENGLISH:
            // English leaves the switch, so the return below it also serves any value that has no
            // case.
            break;
    }
    return format("Got \"%s\", a new background!", name);
}

std::string Localization::getSpecialFieldThemeInfo(int flag) {
    // Theme id 0 is the default background; every other id, a negative one included, gets the
    // event text.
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

namespace {

// The friend still has to come `remaining` more times for the theme.
std::string themeStillNeeded(Language language, const char* friendName, int remaining) {
    switch (language) {
        case Language::JAPANESE:
            // The Japanese sentence puts the name before the number, so the arguments are swapped
            // against the other languages. They must follow the order of %s and %d in each text.
            return format("お友達の「%s」があと %d 匹仲間になることで もらえるよ！", friendName,
                          remaining);
        case Language::TRADITIONAL_CHINESE:
            return format("再有 %d 只【%s】成為同伴就可以領到哦！", remaining, friendName);
        case Language::SIMPLIFIED_CHINESE:
            return format("再有 %d 只【%s】成为同伴就可以领到哦！", remaining, friendName);
        case Language::ENGLISH:
            break;
    }
    return format("Befriend %d more \"%s\" to get it!", remaining, friendName);
}

// The theme was earned by befriending the friend `needNumber` times.
std::string themeEarned(Language language, const char* friendName, int needNumber) {
    switch (language) {
        case Language::JAPANESE:
            return format("お友達の「%s」が %d 匹仲間になることで もらえたよ！", friendName,
                          needNumber);
        case Language::TRADITIONAL_CHINESE:
            return format("讓 %d 只【%s】成為同伴而領到的！", needNumber, friendName);
        case Language::SIMPLIFIED_CHINESE:
            return format("让 %d 只【%s】成为同伴而领到的！", needNumber, friendName);
        case Language::ENGLISH:
            break;
    }
    return format("You got more than %d \"%s\" became your best friends.", needNumber, friendName);
}

}  // namespace

std::string Localization::getFieldThemeInfo(const engine::ValueMap& themeRecord, int friendId) {
    const engine::ValueMap friendRecord = kz::GameData::getInstance()->getFriendData(friendId);
    if (friendRecord.empty()) {
        // Without a friend record there is no name or count to show, so the theme's own id picks
        // the text.
        return getSpecialFieldThemeInfo(KZMapAt(themeRecord, "id").asInt());
    }
    const std::string friendName = KZMapAt(friendRecord, "name").asString();
    const int needNumber = KZMapAt(themeRecord, "need_number").asInt();
    const int count = kz::UserData::getInstance()->getFriendNumber(friendId);
    const Language language = currentLanguage();
    // With 5 needed and 3 befriended the text asks for 2 more; from 5 on the theme counts as
    // earned. The count is never negative, so a need of 0 is met at once.
    if (count < needNumber) {
        return themeStillNeeded(language, friendName.c_str(), needNumber - count);
    }
    // The required number is passed, not the player's count: with 8 friends of 5 needed, the text
    // says 5.
    return themeEarned(language, friendName.c_str(), needNumber);
}

std::string Localization::getHouseThemeInfo(int itemId) {
    const engine::ValueMap itemRecord = kz::GameData::getInstance()->getItemData(itemId);
    // An item without a record gets the default text if its id is 0 and an empty string otherwise.
    if (itemRecord.empty())
        return itemId == 0 ? getSpecialFieldThemeInfo(0) : std::string();
    const std::string itemName = KZMapAt(itemRecord, "name").asString();
    const char* name = itemName.c_str();
    switch (currentLanguage()) {
        case Language::JAPANESE:
            return format("「%s」\nお店で販売してるよ！", name);
        case Language::TRADITIONAL_CHINESE:
            return format("【%s】\n商店裏有售哦！", name);
        case Language::SIMPLIFIED_CHINESE:
            return format("【%s】\n商店里有售哦！", name);
        case Language::ENGLISH:
            break;
    }
    return format("[%s]\nIt sells at the shop!", name);
}
