/*
 * Builds the game's texts in the language in force. Each Localization method here asks
 * currentLanguage, which turns the player's stored code into a Language; getText then goes to one
 * of four per-language tables, while the other methods choose a printf pattern and fill it through
 * format. Nothing is cached, so a text already handed out keeps its language until the caller asks
 * again. In most of the switches ENGLISH breaks out to the return below, which holds the English
 * wording.
 */
#include "kz/Localization.h"

#include <cstdarg>
#include <cstdio>

#include "kz/LocalizationSupport.h"
#include "kz/UserData.h"

namespace localization {

Language currentLanguage() {
    // The stored codes are not the enumerator values: code 1 is JAPANESE, whose value is 0, so a
    // plain cast would pick the wrong language. Code 0 or 4, for example, ends in English.
    switch (kz::UserData::getInstance()->getLanguageCode()) {
        case 1:
            return Language::JAPANESE;
        case 2:
            return Language::TRADITIONAL_CHINESE;
        case 3:
            return Language::SIMPLIFIED_CHINESE;
        default:
            return Language::ENGLISH;
    }
}

// Formats in two passes, first to measure and then to write, so a text of any length fits without
// a fixed buffer. The arguments must match the pattern in number and type; strings go in as
// c_str(), never as std::string objects.
std::string format(const char* pattern, ...) {
    va_list args;
    va_start(args, pattern);
    // Each vsnprintf call uses up the list it is given, so measuring runs on a copy and leaves
    // args untouched for the writing pass.
    va_list measure;
    va_copy(measure, args);
    const int length = std::vsnprintf(nullptr, 0, pattern, measure);
    va_end(measure);
    std::string text;
    // A length of 0 is an empty result and a negative one a formatting error; both return the
    // empty string.
    if (length > 0) {
        // vsnprintf also writes a closing null and cuts the text to make room for it. "Need 50"
        // measures 7, gets 8 bytes here, and is trimmed back to 7 below. The length counts bytes,
        // not characters.
        text.resize(static_cast<size_t>(length) + 1);
        std::vsnprintf(&text[0], text.size(), pattern, args);
        text.resize(static_cast<size_t>(length));
    }
    va_end(args);
    return text;
}

}  // namespace localization

using localization::currentLanguage;
using localization::format;
using localization::Language;

// The switch names every Language and has no default, so a compiler with switch warnings on can
// point out a language added without a case.
std::string Localization::getText(int id) {
    switch (currentLanguage()) {
        case Language::JAPANESE:
            return getTextJa(id);
        case Language::TRADITIONAL_CHINESE:
            return getTextTc(id);
        case Language::SIMPLIFIED_CHINESE:
            return getTextSc(id);
        case Language::ENGLISH:
            break;
    }
    return getTextEn(id);
}

// English puts a space between number and unit, the other languages none: 100 gives "100 Golden
// Fish" in English. The unit is held in a local so that its c_str() stays valid while format reads
// it.
std::string Localization::getGold(int n) {
    const std::string unit = getText(1);
    if (currentLanguage() == Language::ENGLISH)
        return format("%d %s", n, unit.c_str());
    return format("%d%s", n, unit.c_str());
}

// The name is an argument and not part of the pattern, so a percent sign in it is shown as it is.
std::string Localization::getShopItemTitle(const std::string& name) {
    if (currentLanguage() == Language::ENGLISH)
        return format("[ %s ]", name.c_str());
    return format("【%s】", name.c_str());
}

// The colon is added here, full-width outside English, so the label should come without one: label
// "Growth" and number 3 make the second line "Growth: 3".
std::string Localization::getShopItemDetail(const std::string& detail, const std::string& label,
                                            int number) {
    if (currentLanguage() == Language::ENGLISH) {
        return format("%s\n%s: %d", detail.c_str(), label.c_str(), number);
    }
    return format("%s\n%s：%d", detail.c_str(), label.c_str(), number);
}

std::string Localization::getShopItemOwnNumber(int count) {
    // Both Chinese scripts write this wording with the same characters, so they share a case.
    switch (currentLanguage()) {
        case Language::JAPANESE:
            return format("所持数: %d", count);
        case Language::TRADITIONAL_CHINESE:
        case Language::SIMPLIFIED_CHINESE:
            return format("已持有: %d", count);
        case Language::ENGLISH:
            break;
    }
    return format("Qty on Hand: %d", count);
}

std::string Localization::getShopItemNeedMoney(int amount) {
    switch (currentLanguage()) {
        case Language::JAPANESE:
            return format("%d 必要", amount);
        case Language::TRADITIONAL_CHINESE:
        case Language::SIMPLIFIED_CHINESE:
            return format("需要 %d", amount);
        case Language::ENGLISH:
            break;
    }
    return format("Need %d", amount);
}

// The verb and the counter differ between the two Chinese scripts here, so each needs its own
// pattern.
std::string Localization::getShopItemBuyNumber(int count) {
    switch (currentLanguage()) {
        case Language::JAPANESE:
            return format("%d 個購入", count);
        case Language::TRADITIONAL_CHINESE:
            return format("購買 %d 個", count);
        case Language::SIMPLIFIED_CHINESE:
            return format("购买 %d 个", count);
        case Language::ENGLISH:
            break;
    }
    return format("Qty: %d", count);
}

std::string Localization::getFreeSeed(const std::string& seedName) {
    // English has no sentence of its own: it shows the Japanese one.
    switch (currentLanguage()) {
        // The quantity of one is written into each sentence, so a call announces a single seed.
        case Language::TRADITIONAL_CHINESE:
            return format("獲得一個%s。", seedName.c_str());
        case Language::SIMPLIFIED_CHINESE:
            return format("获得一个%s。", seedName.c_str());
        case Language::JAPANESE:
        case Language::ENGLISH:
            break;
    }
    return format("%s が１個もらったよ！", seedName.c_str());
}

std::string Localization::getAlbumIsFull(const std::string& catName) {
    // Points into catName, which outlives the call to format.
    const char* name = catName.c_str();
    switch (currentLanguage()) {
        case Language::JAPANESE:
            return format(
                "%sのアルバムがいっぱいです。\nうまく撮れていない写真を削除してください。", name);
        case Language::TRADITIONAL_CHINESE:
            return format("%s的相冊\n已經裝滿了。\n把一些沒有拍好的\n相片刪掉吧。", name);
        case Language::SIMPLIFIED_CHINESE:
            return format("%s的相册\n已经装满了。\n把一些没有拍好的\n相片删掉吧。", name);
        case Language::ENGLISH:
            break;
    }
    return format("%s's album is full!\nTry deleting photos that didn’t come out well.", name);
}

// The time text was built by an earlier call that read the language for itself, so the code must
// not change between the two calls, or the sentence mixes languages.
std::string Localization::getFieldDetailSeedGrowth(const std::string& timeText) {
    const char* time = timeText.c_str();
    switch (currentLanguage()) {
        case Language::JAPANESE:
            return format("あと%sで\nねこに成長するよ〜", time);
        case Language::TRADITIONAL_CHINESE:
            return format("還有%s\n就會長出貓咪來哦～", time);
        case Language::SIMPLIFIED_CHINESE:
            return format("还有%s\n就会长出猫咪来哦～", time);
        case Language::ENGLISH:
            break;
    }
    return format("In about %s, your seed will turn into cat.", time);
}

std::string Localization::getFieldDetailCatGrowth(const std::string& timeText) {
    const char* time = timeText.c_str();
    switch (currentLanguage()) {
        case Language::JAPANESE:
            return format("あと%sで\n土から出てくるよ〜", time);
        case Language::TRADITIONAL_CHINESE:
            return format("還有%s\n貓咪就可以從土裏出來了～", time);
        case Language::SIMPLIFIED_CHINESE:
            return format("还有%s\n猫咪就可以从土里出来了～", time);
        case Language::ENGLISH:
            break;
    }
    // With the time text "about 2 hours" this reads "In about 2 hours, your cat will come out of
    // the earth!"
    return format("In %s, your cat will come out of the earth!", time);
}

std::string Localization::getLeftHours(int hours) {
    switch (currentLanguage()) {
        case Language::JAPANESE:
            return format("約%d時間", hours);
        case Language::TRADITIONAL_CHINESE:
            return format("大約%d個小時", hours);
        case Language::SIMPLIFIED_CHINESE:
            return format("大约%d个小时", hours);
        case Language::ENGLISH:
            break;
    }
    // Only English tells singular from plural: 1 gives "about 1 hour", 2 gives "about 2 hours".
    if (hours <= 1)
        return format("about %d hour", hours);
    return format("about %d hours", hours);
}

// Takes the whole hours only, as the half is part of the wording: 2 gives "about 2 and a half
// hours". English needs no singular here, since one and a half already takes the plural.
std::string Localization::getLeftHalfHours(int hours) {
    switch (currentLanguage()) {
        case Language::JAPANESE:
            return format("約%d時間半", hours);
        case Language::TRADITIONAL_CHINESE:
            return format("大約%d個半小時", hours);
        case Language::SIMPLIFIED_CHINESE:
            return format("大约%d个半小时", hours);
        case Language::ENGLISH:
            break;
    }
    return format("about %d and a half hours", hours);
}

std::string Localization::getLeftMinutes(int minutes) {
    switch (currentLanguage()) {
        case Language::JAPANESE:
            return format("約%d分", minutes);
        case Language::TRADITIONAL_CHINESE:
            return format("大約%d分鐘", minutes);
        case Language::SIMPLIFIED_CHINESE:
            return format("大约%d分钟", minutes);
        case Language::ENGLISH:
            break;
    }
    if (minutes <= 1)
        return format("about %d minute", minutes);
    return format("about %d minutes", minutes);
}

// Unlike the hour and minute texts this one carries no "about". The three other languages share
// one pattern.
std::string Localization::getLeftSeconds(int seconds) {
    if (currentLanguage() != Language::ENGLISH)
        return format("%d秒", seconds);
    if (seconds <= 1)
        return format("%d second", seconds);
    return format("%d seconds", seconds);
}

// Each pattern takes the transfer code first and the auth code second. Both are strings, so a swap
// would compile and show each code under the other's label; a translation that reorders them must
// reorder the arguments too.
std::string Localization::getDataTransferResult(const std::string& transferCode,
                                                const std::string& authCode) {
    const char* code = transferCode.c_str();
    const char* auth = authCode.c_str();
    switch (currentLanguage()) {
        case Language::JAPANESE:
            return format(
                "サーバーにデータをアップロードしました。\n"
                "引き継ぎには、以下の【引き継ぎコード】と【認証番号】が必要になります。"
                "忘れないように必ずメモしてください。\n\n"
                "引き継ぎコード：%s\n認証番号：%s",
                code, auth);
        case Language::TRADITIONAL_CHINESE:
            return format(
                "遊戲數據上傳完成。\n移植遊戲數據時需要用到下列\n"
                "【移植代碼】和【認證號碼】。\n請把它們記下。\n\n"
                "移植代碼：%s\n認證號碼：%s",
                code, auth);
        case Language::SIMPLIFIED_CHINESE:
            return format(
                "游戏数据上传完成。\n移植游戏数据时需要用到下列\n"
                "【移植代码】和【认证号码】。\n请把它们记下。\n\n"
                "移植代码：%s\n认证号码：%s",
                code, auth);
        case Language::ENGLISH:
            break;
    }
    return format(
        "Uploaded data to the server. To transfer your data, you will need the "
        "transfer code and auth code below. Jot them down and don’t forget.\n\n"
        "Transfer code: %s\nAuth code: %s",
        code, auth);
}

// Repeats both codes under the same labels as getDataTransferResult, in the same argument order,
// so the player can read them again while the transfer is pending.
std::string Localization::getDataTransferLock(const std::string& transferCode,
                                              const std::string& authCode) {
    const char* code = transferCode.c_str();
    const char* auth = authCode.c_str();
    switch (currentLanguage()) {
        case Language::JAPANESE:
            return format(
                "データ引き継ぎ中のため、\nゲームプレイはできません。\n\n"
                "引き継ぎコード：%s\n認証番号：%s",
                code, auth);
        case Language::TRADITIONAL_CHINESE:
            return format(
                "遊戲數據正處於移植狀態。\n"
                "移植遊戲數據時需要用到下列【移植代碼】和【認證號碼】。\n\n"
                "移植代碼：%s\n認證號碼：%s",
                code, auth);
        case Language::SIMPLIFIED_CHINESE:
            return format(
                "游戏数据正处于移植状态。\n"
                "移植游戏数据时需要用到下列【移植代码】和【认证号码】。\n\n"
                "移植代码：%s\n认证号码：%s",
                code, auth);
        case Language::ENGLISH:
            break;
    }
    return format(
        "You have a pending data transfer.\nTo resume playing, cancel it or finish "
        "transfering your data to a new device.\n\n"
        "Transfer code: %s\nAuth code: %s",
        code, auth);
}
