#pragma once

#include <string>

#include "engine/base/Value.h"

namespace engine {
class Node;
}

// Every fixed text the game shows, in its four languages, by text id (0 to 80), and the
// texts built with numbers or names in them. Each call reads the language code in force at
// that moment (1 Japanese, 2 traditional Chinese, 3 simplified Chinese, anything else
// English), so a screen that fills a widget again follows a changed code.
class Localization {
public:
    static constexpr int TEXT_ID_MIN = 0;
    static constexpr int TEXT_ID_MAX = 80;

    // The text of `id` in the current language; empty outside 0 to 80 or where the table
    // has no such text.
    static std::string getText(int id);
    static std::string getTextJa(int id);
    static std::string getTextTc(int id);
    static std::string getTextSc(int id);
    static std::string getTextEn(int id);

    // Gold fish amount followed by text 1.
    static std::string getGold(int n);

    // Shop.
    static std::string getShopItemTitle(const std::string& name);
    static std::string getShopItemDetail(const std::string& detail, const std::string& label,
                                         int number);
    static std::string getShopItemOwnNumber(int count);
    static std::string getShopItemNeedMoney(int amount);
    static std::string getShopItemBuyNumber(int count);
    static std::string getFreeSeed(const std::string& seedName);

    // Album.
    static std::string getAlbumIsFull(const std::string& catName);

    // Field detail, with a time text from the remaining-time helpers below.
    static std::string getFieldDetailSeedGrowth(const std::string& timeText);
    static std::string getFieldDetailCatGrowth(const std::string& timeText);

    // Remaining time.
    static std::string getLeftHours(int hours);
    static std::string getLeftHalfHours(int hours);
    static std::string getLeftMinutes(int minutes);
    static std::string getLeftSeconds(int seconds);

    // Data transfer.
    static std::string getDataTransferResult(const std::string& transferCode,
                                             const std::string& authCode);
    static std::string getDataTransferLock(const std::string& transferCode,
                                           const std::string& authCode);

    // Themes.
    static std::string getNewTheme(const std::string& themeName);
    // A field theme no friend earns: flag 0 the default background, else an event one.
    static std::string getSpecialFieldThemeInfo(int flag);
    // How a field theme is earned through the friend `friendId`, or what was earned.
    static std::string getFieldThemeInfo(const engine::ValueMap& themeRecord, int friendId);
    // Where the house theme of item `itemId` comes from.
    static std::string getHouseThemeInfo(int itemId);

    // Fixed texts of screens that have no text id: their documents or code hold the simplified
    // Chinese one, which a screen replaces with this one in the language in force.
    enum class ScreenText {
        MENU_TITLE,
        SETTINGS_TITLE,
        HELP_TITLE,
        REST_REMINDER,
        VIDEO_GOLD_PROMPT,
        VIDEO_FOOD_PROMPT,
        VIDEO_FEED_PROMPT,
        VIDEO_NOTE,
        BEST_PHOTO,
        SHOP_HINT,
    };
    static std::string getScreenText(ScreenText text);

    // Screen documents in the language's font: picks the font and size factor of the
    // language in force (Japanese documents stay as they are) and walks the tree.
    static void configureUI(engine::Node* root);
    // Every text and button title below `node` takes `font`; sizes are multiplied by a running
    // factor that starts at `scale` and that a text's "no_size_change" or "scale_N" custom
    // property changes for the siblings after it (and their subtrees).
    static void configureUI(engine::Node* node, const std::string& font, float scale);
};
