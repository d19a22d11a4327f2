/*
 * Checks the exact wording of texts built from arguments, and of fixed screen texts, in each
 * language. The first part is driven by tables: a row names a language code, a call that builds
 * the text and the result expected, and one parameterised test sets the language and compares the
 * two. The tables are instantiated separately, so a failure names its group and row. The second
 * part switches language inside a single test. The expected strings are literal, including line
 * breaks and full-width punctuation, so a change of wording has to be made here as well.
 */
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "LocalizationFixture.h"

namespace {

// One row of a table: a language, a call and the text it must give. A new helper or language needs
// only new rows, with no change to the test body.
struct FormatCase {
    const char* name;  // test name suffix: helper and language
    // The codes in the tables are 1 for Japanese, 2 for Traditional Chinese, 3 for Simplified
    // Chinese and 4 for English. Rows marked otherCode use a number outside these.
    int code;
    // Holds the call rather than its result. The tables are filled before any test sets a
    // language, so a text built at that point could not follow the code of its row.
    std::function<std::string()> build;
    // Compared byte for byte, so a full-width colon and a plain one count as different.
    std::string expected;
};

// GoogleTest puts this name after the test's own. It accepts only letters, digits and underscores
// here, and the names within one instantiation must differ, so a new row needs a fresh name
// without spaces or dashes.
std::string caseName(const ::testing::TestParamInfo<FormatCase>& info) {
    return info.param.name;
}

using L = Localization;

// Besides the four languages, some rows use an unlisted code to fix the fallback: code 9 gives "0
// Golden Fish", the English form. The numbers are printed as they come, so a price of -2 shows as
// "B: -2" and is not raised to 0. Word order differs as well: 120 stands after "Need" in English
// but before the word in Japanese. A helper therefore has to place its argument per language and
// cannot just append it.
const std::vector<FormatCase> SHOP_CASES = {
    {"Gold_en", 4, [] { return L::getGold(5); }, "5 Golden Fish"},
    {"Gold_ja", 1, [] { return L::getGold(5); }, "5金の魚"},
    {"Gold_tc", 2, [] { return L::getGold(5); }, "5黃金魚"},
    {"Gold_sc", 3, [] { return L::getGold(5); }, "5黄金鱼"},
    {"Gold_otherCode", 9, [] { return L::getGold(0); }, "0 Golden Fish"},

    {"ShopItemTitle_en", 4, [] { return L::getShopItemTitle("Mint"); }, "[ Mint ]"},
    {"ShopItemTitle_ja", 1, [] { return L::getShopItemTitle("Mint"); }, "【Mint】"},
    {"ShopItemTitle_tc", 2, [] { return L::getShopItemTitle("Mint"); }, "【Mint】"},
    {"ShopItemTitle_sc", 3, [] { return L::getShopItemTitle("Mint"); }, "【Mint】"},
    {"ShopItemTitle_otherCode", 5, [] { return L::getShopItemTitle("Mint"); }, "[ Mint ]"},

    {"ShopItemDetail_en", 4, [] { return L::getShopItemDetail("Sweet", "Price", 30); },
     "Sweet\nPrice: 30"},
    {"ShopItemDetail_ja", 1, [] { return L::getShopItemDetail("Sweet", "Price", 30); },
     "Sweet\nPrice：30"},
    {"ShopItemDetail_tc", 2, [] { return L::getShopItemDetail("Sweet", "Price", 30); },
     "Sweet\nPrice：30"},
    {"ShopItemDetail_sc", 3, [] { return L::getShopItemDetail("Sweet", "Price", 30); },
     "Sweet\nPrice：30"},
    {"ShopItemDetail_otherCode", 6, [] { return L::getShopItemDetail("A", "B", -2); }, "A\nB: -2"},

    {"ShopItemOwnNumber_en", 4, [] { return L::getShopItemOwnNumber(7); }, "Qty on Hand: 7"},
    {"ShopItemOwnNumber_ja", 1, [] { return L::getShopItemOwnNumber(7); }, "所持数: 7"},
    {"ShopItemOwnNumber_tc", 2, [] { return L::getShopItemOwnNumber(7); }, "已持有: 7"},
    {"ShopItemOwnNumber_sc", 3, [] { return L::getShopItemOwnNumber(7); }, "已持有: 7"},

    {"ShopItemNeedMoney_en", 4, [] { return L::getShopItemNeedMoney(120); }, "Need 120"},
    {"ShopItemNeedMoney_ja", 1, [] { return L::getShopItemNeedMoney(120); }, "120 必要"},
    {"ShopItemNeedMoney_tc", 2, [] { return L::getShopItemNeedMoney(120); }, "需要 120"},
    {"ShopItemNeedMoney_sc", 3, [] { return L::getShopItemNeedMoney(120); }, "需要 120"},

    {"ShopItemBuyNumber_en", 4, [] { return L::getShopItemBuyNumber(3); }, "Qty: 3"},
    {"ShopItemBuyNumber_ja", 1, [] { return L::getShopItemBuyNumber(3); }, "3 個購入"},
    {"ShopItemBuyNumber_tc", 2, [] { return L::getShopItemBuyNumber(3); }, "購買 3 個"},
    {"ShopItemBuyNumber_sc", 3, [] { return L::getShopItemBuyNumber(3); }, "购买 3 个"},

    // English has no sentence of its own for the free seed.
    {"FreeSeed_en", 4, [] { return L::getFreeSeed("Mint"); }, "Mint が１個もらったよ！"},
    {"FreeSeed_otherCode", 7, [] { return L::getFreeSeed("Mint"); }, "Mint が１個もらったよ！"},
    {"FreeSeed_ja", 1, [] { return L::getFreeSeed("ミント"); }, "ミント が１個もらったよ！"},
    {"FreeSeed_tc", 2, [] { return L::getFreeSeed("薄荷"); }, "獲得一個薄荷。"},
    {"FreeSeed_sc", 3, [] { return L::getFreeSeed("薄荷"); }, "获得一个薄荷。"},

    {"AlbumIsFull_en", 4, [] { return L::getAlbumIsFull("Tama"); },
     "Tama's album is full!\nTry deleting photos that didn’t come out well."},
    {"AlbumIsFull_ja", 1, [] { return L::getAlbumIsFull("タマ"); },
     "タマのアルバムがいっぱいです。\nうまく撮れていない写真を削除してください。"},
    {"AlbumIsFull_tc", 2, [] { return L::getAlbumIsFull("小玉"); },
     "小玉的相冊\n已經裝滿了。\n把一些沒有拍好的\n相片刪掉吧。"},
    {"AlbumIsFull_sc", 3, [] { return L::getAlbumIsFull("小玉"); },
     "小玉的相册\n已经装满了。\n把一些没有拍好的\n相片删掉吧。"},
};

// The English rows pin down the plural, which starts at 2: 0 and 1 give "0 second" and "1 second",
// 50 gives "50 seconds", and 2 gives "about 2 hours". Half hours are the exception, as 1 already
// reads "about 1 and a half hours". The Japanese and Chinese forms have no plural, so one amount
// each is enough. Seconds carry no "about" in any language, unlike hours and minutes. The growth
// sentences take a finished duration as text, for which a plain "T" stands in.
const std::vector<FormatCase> TIME_CASES = {
    {"FieldDetailSeedGrowth_en", 4, [] { return L::getFieldDetailSeedGrowth("T"); },
     "In about T, your seed will turn into cat."},
    {"FieldDetailSeedGrowth_ja", 1, [] { return L::getFieldDetailSeedGrowth("T"); },
     "あとTで\nねこに成長するよ〜"},
    {"FieldDetailSeedGrowth_tc", 2, [] { return L::getFieldDetailSeedGrowth("T"); },
     "還有T\n就會長出貓咪來哦～"},
    {"FieldDetailSeedGrowth_sc", 3, [] { return L::getFieldDetailSeedGrowth("T"); },
     "还有T\n就会长出猫咪来哦～"},

    {"FieldDetailCatGrowth_en", 4, [] { return L::getFieldDetailCatGrowth("T"); },
     "In T, your cat will come out of the earth!"},
    {"FieldDetailCatGrowth_ja", 1, [] { return L::getFieldDetailCatGrowth("T"); },
     "あとTで\n土から出てくるよ〜"},
    {"FieldDetailCatGrowth_tc", 2, [] { return L::getFieldDetailCatGrowth("T"); },
     "還有T\n貓咪就可以從土裏出來了～"},
    {"FieldDetailCatGrowth_sc", 3, [] { return L::getFieldDetailCatGrowth("T"); },
     "还有T\n猫咪就可以从土里出来了～"},

    {"LeftHours_en0", 4, [] { return L::getLeftHours(0); }, "about 0 hour"},
    {"LeftHours_en1", 4, [] { return L::getLeftHours(1); }, "about 1 hour"},
    {"LeftHours_en2", 4, [] { return L::getLeftHours(2); }, "about 2 hours"},
    {"LeftHours_ja", 1, [] { return L::getLeftHours(2); }, "約2時間"},
    {"LeftHours_tc", 2, [] { return L::getLeftHours(2); }, "大約2個小時"},
    {"LeftHours_sc", 3, [] { return L::getLeftHours(2); }, "大约2个小时"},

    {"LeftHalfHours_en1", 4, [] { return L::getLeftHalfHours(1); }, "about 1 and a half hours"},
    {"LeftHalfHours_ja", 1, [] { return L::getLeftHalfHours(1); }, "約1時間半"},
    {"LeftHalfHours_tc", 2, [] { return L::getLeftHalfHours(1); }, "大約1個半小時"},
    {"LeftHalfHours_sc", 3, [] { return L::getLeftHalfHours(1); }, "大约1个半小时"},

    {"LeftMinutes_en1", 4, [] { return L::getLeftMinutes(1); }, "about 1 minute"},
    {"LeftMinutes_en55", 4, [] { return L::getLeftMinutes(55); }, "about 55 minutes"},
    {"LeftMinutes_ja", 1, [] { return L::getLeftMinutes(55); }, "約55分"},
    {"LeftMinutes_tc", 2, [] { return L::getLeftMinutes(55); }, "大約55分鐘"},
    {"LeftMinutes_sc", 3, [] { return L::getLeftMinutes(55); }, "大约55分钟"},

    {"LeftSeconds_en0", 4, [] { return L::getLeftSeconds(0); }, "0 second"},
    {"LeftSeconds_en1", 4, [] { return L::getLeftSeconds(1); }, "1 second"},
    {"LeftSeconds_en50", 4, [] { return L::getLeftSeconds(50); }, "50 seconds"},
    {"LeftSeconds_ja", 1, [] { return L::getLeftSeconds(50); }, "50秒"},
    {"LeftSeconds_tc", 2, [] { return L::getLeftSeconds(1); }, "1秒"},
    {"LeftSeconds_sc", 3, [] { return L::getLeftSeconds(0); }, "0秒"},
};

// The transfer code always comes first, the auth code second.
const std::vector<FormatCase> MESSAGE_CASES = {
    {"DataTransferResult_en", 4, [] { return L::getDataTransferResult("AB12", "9876"); },
     "Uploaded data to the server. To transfer your data, you will need the transfer code and "
     "auth code below. Jot them down and don’t forget.\n\nTransfer code: AB12\nAuth code: 9876"},
    {"DataTransferResult_ja", 1, [] { return L::getDataTransferResult("AB12", "9876"); },
     "サーバーにデータをアップロードしました。\n引き継ぎには、以下の【引き継ぎコード】と"
     "【認証番号】が必要になります。忘れないように必ずメモしてください。\n\n"
     "引き継ぎコード：AB12\n認証番号：9876"},
    {"DataTransferResult_tc", 2, [] { return L::getDataTransferResult("AB12", "9876"); },
     "遊戲數據上傳完成。\n移植遊戲數據時需要用到下列\n【移植代碼】和【認證號碼】。\n"
     "請把它們記下。\n\n移植代碼：AB12\n認證號碼：9876"},
    {"DataTransferResult_sc", 3, [] { return L::getDataTransferResult("AB12", "9876"); },
     "游戏数据上传完成。\n移植游戏数据时需要用到下列\n【移植代码】和【认证号码】。\n"
     "请把它们记下。\n\n移植代码：AB12\n认证号码：9876"},

    {"DataTransferLock_en", 4, [] { return L::getDataTransferLock("AB12", "9876"); },
     "You have a pending data transfer.\nTo resume playing, cancel it or finish transfering "
     "your data to a new device.\n\nTransfer code: AB12\nAuth code: 9876"},
    {"DataTransferLock_ja", 1, [] { return L::getDataTransferLock("AB12", "9876"); },
     "データ引き継ぎ中のため、\nゲームプレイはできません。\n\n"
     "引き継ぎコード：AB12\n認証番号：9876"},
    {"DataTransferLock_tc", 2, [] { return L::getDataTransferLock("AB12", "9876"); },
     "遊戲數據正處於移植狀態。\n移植遊戲數據時需要用到下列【移植代碼】和【認證號碼】。\n\n"
     "移植代碼：AB12\n認證號碼：9876"},
    {"DataTransferLock_sc", 3, [] { return L::getDataTransferLock("AB12", "9876"); },
     "游戏数据正处于移植状态。\n移植游戏数据时需要用到下列【移植代码】和【认证号码】。\n\n"
     "移植代码：AB12\n认证号码：9876"},

    {"NewTheme_en", 4, [] { return L::getNewTheme("Sakura"); },
     "Got \"Sakura\", a new background!"},
    {"NewTheme_ja", 1, [] { return L::getNewTheme("さくら"); },
     "新しい背景「さくら」を手に入れました！"},
    {"NewTheme_tc", 2, [] { return L::getNewTheme("櫻花"); }, "獲得新場景【櫻花】!!"},
    {"NewTheme_sc", 3, [] { return L::getNewTheme("樱花"); }, "获得新场景【樱花】!!"},

    {"SpecialFieldThemeInfoDefault_en", 4, [] { return L::getSpecialFieldThemeInfo(0); },
     "Default background"},
    {"SpecialFieldThemeInfoDefault_ja", 1, [] { return L::getSpecialFieldThemeInfo(0); },
     "初期背景だよ！"},
    {"SpecialFieldThemeInfoDefault_tc", 2, [] { return L::getSpecialFieldThemeInfo(0); },
     "初始場景"},
    {"SpecialFieldThemeInfoDefault_sc", 3, [] { return L::getSpecialFieldThemeInfo(0); },
     "初始场景"},
    {"SpecialFieldThemeInfoEvent_en", 4, [] { return L::getSpecialFieldThemeInfo(12); },
     "Event background"},
    {"SpecialFieldThemeInfoEvent_ja", 1, [] { return L::getSpecialFieldThemeInfo(-1); },
     "イベントの報酬背景だよ！"},
    {"SpecialFieldThemeInfoEvent_tc", 2, [] { return L::getSpecialFieldThemeInfo(1); }, "活動場景"},
    {"SpecialFieldThemeInfoEvent_sc", 3, [] { return L::getSpecialFieldThemeInfo(1); }, "活动场景"},
};

// Joins the localization fixture, which offers useLanguage, with the row as parameter. The body
// stays empty because GetParam supplies all that differs between the cases.
class FormattedText : public LocalizationTest, public ::testing::WithParamInterface<FormatCase> {};

TEST_P(FormattedText, FollowsTheLanguageAndArgumentOrder) {
    // The language has to be set before build is called, since the helpers look it up at the time
    // of the call.
    useLanguage(GetParam().code);
    EXPECT_EQ(GetParam().build(), GetParam().expected);
}

// The prefix becomes part of the full test name, as in
// Shop/FormattedText.FollowsTheLanguageAndArgumentOrder/Gold_en, so one group or row can be picked
// with a filter.
INSTANTIATE_TEST_SUITE_P(Shop, FormattedText, ::testing::ValuesIn(SHOP_CASES), caseName);
// A name needs to be unique only within its own table, because the prefix keeps the groups apart.
INSTANTIATE_TEST_SUITE_P(Time, FormattedText, ::testing::ValuesIn(TIME_CASES), caseName);
// The two codes passed here differ, "AB12" and "9876", so swapping them would show in the text.
// For theme information only 0 means the default background; 12, 1 and even -1 all give the event
// text.
INSTANTIATE_TEST_SUITE_P(Messages, FormattedText, ::testing::ValuesIn(MESSAGE_CASES), caseName);

// Screens without a text id take these in place of the Chinese their documents hold.
TEST_F(LocalizationTest, ScreenTextsFollowTheLanguageInForce) {
    using Text = Localization::ScreenText;
    // Simplified Chinese and English are given word for word. The other two languages have no
    // column, as they are only checked loosely below.
    const struct {
        Text text;
        const char* simplified;
        const char* english;
    } cases[] = {
        {Text::MENU_TITLE, "菜单", "Menu"},
        {Text::SETTINGS_TITLE, "设置", "Settings"},
        {Text::HELP_TITLE, "帮助", "Help"},
        {Text::REST_REMINDER, "游戏虽好，\n可还要注意休息哟",
         "Have fun, and remember\nto take a break!"},
        {Text::VIDEO_GOLD_PROMPT, "观看完整广告视频，\n赢取10条黄金鱼。",
         "Watch a whole video\nto win 10 Gold Fish."},
        {Text::VIDEO_FOOD_PROMPT,
         "观看完整广告视频即可\n随机获得伙伴口粮。\nps:天下可没有免费的午餐。。。",
         "Watch a whole video\nto get a random friend food.\nThere is no free lunch..."},
        {Text::VIDEO_FEED_PROMPT, "观看完整广告视频即可\n获得高效的喂养加成（150%）",
         "Watch a whole video\nfor a feeding boost (150%)."},
        {Text::VIDEO_NOTE, "中途停止播放，就无法获得奖励。",
         "Stop the video early and there is no reward."},
        {Text::BEST_PHOTO, "最佳照片", "Best Photo"},
    };
    // Every text is read under all four languages in turn, so a text that kept the language of an
    // earlier call would fail at the next comparison.
    for (const auto& c : cases) {
        useLanguage(SC);
        EXPECT_EQ(Localization::getScreenText(c.text), c.simplified);
        // Switching in the middle of a test works because the text is looked up on each call, with
        // nothing to reload.
        useLanguage(EN);
        EXPECT_EQ(Localization::getScreenText(c.text), c.english);
        // For Japanese and Traditional Chinese the wording is left open. The text must only exist
        // and differ from the English one, which catches a missing entry that falls back to
        // English.
        for (int code : {JA, TC}) {
            useLanguage(code);
            // The code is added to the message because the loop would otherwise not tell which of
            // the two languages failed.
            EXPECT_FALSE(Localization::getScreenText(c.text).empty()) << "code " << code;
            EXPECT_NE(Localization::getScreenText(c.text), c.english) << "code " << code;
        }
    }
}

}  // namespace
