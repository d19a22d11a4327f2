// Adapting loaded screen documents to the language's font.
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/core/Node.h"
#include "engine/documents/NodeReader.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

#include "kz/Localization.h"
#include "kz/LocalizationSupport.h"
#include "kz/UserData.h"

namespace {

constexpr const char* NO_SIZE_CHANGE = "no_size_change";
constexpr const char* SCALE_WORD = "scale";
constexpr float SMALLEST_FACTOR = 0.00001f;

// Cuts at every underscore and keeps empty parts: "scale_0.9" gives "scale" and "0.9", and an
// empty text gives one empty part.
std::vector<std::string> splitAtUnderscores(const std::string& text) {
    std::vector<std::string> parts(1);
    for (char c : text) {
        if (c == '_')
            parts.emplace_back();
        else
            parts.back() += c;
    }
    return parts;
}

// The factor a text's custom property sets for itself and the siblings after it.
float factorAfterText(const std::string& custom, float factor) {
    // Compared as a whole before splitting, because the word itself contains underscores and would
    // fall into three parts that the check below ignores.
    if (custom == NO_SIZE_CHANGE)
        return 1.0f;
    std::vector<std::string> parts = splitAtUnderscores(custom);
    // "scale_0.9" sets 0.9, while "scale_1_5" has three parts and leaves the factor as it was.
    if (parts.size() == 2 && parts[0] == SCALE_WORD) {
        float value = std::strtof(parts[1].c_str(), nullptr);
        // strtof yields 0 when there is no number, so "scale_big" keeps the incoming factor, as do
        // zero and negative values.
        if (value > SMALLEST_FACTOR)
            return value;
    }
    return factor;
}

}  // namespace

namespace {

struct ScreenTextRow {
    Localization::ScreenText text;
    const char* japanese;
    const char* traditional;
    const char* simplified;
    const char* english;
};

const ScreenTextRow SCREEN_TEXTS[] = {
    {Localization::ScreenText::MENU_TITLE, "メニュー", "選單", "菜单", "Menu"},
    {Localization::ScreenText::SETTINGS_TITLE, "設定", "設置", "设置", "Settings"},
    {Localization::ScreenText::HELP_TITLE, "ヘルプ", "幫助", "帮助", "Help"},
    {Localization::ScreenText::REST_REMINDER, "遊びすぎには\n気をつけてね",
     "遊戲雖好，\n可還要注意休息喲", "游戏虽好，\n可还要注意休息哟",
     "Have fun, and remember\nto take a break!"},
    {Localization::ScreenText::VIDEO_GOLD_PROMPT,
     "広告動画を最後まで見て、\n金の魚を10匹もらおう。", "觀看完整廣告視頻，\n贏取10條黃金魚。",
     "观看完整广告视频，\n赢取10条黄金鱼。", "Watch a whole video\nto win 10 Gold Fish."},
    {Localization::ScreenText::VIDEO_FOOD_PROMPT,
     "広告動画を最後まで見ると\nお友達のごはんがランダムでもらえるよ。",
     "觀看完整廣告視頻即可\n隨機獲得夥伴口糧。\nps:天下可沒有免費的午餐。。。",
     "观看完整广告视频即可\n随机获得伙伴口粮。\nps:天下可没有免费的午餐。。。",
     "Watch a whole video\nto get a random friend food.\nThere is no free lunch..."},
    {Localization::ScreenText::VIDEO_FEED_PROMPT,
     "広告動画を最後まで見ると\nごはんの効果がアップ（150%）",
     "觀看完整廣告視頻即可\n獲得高效的餵養加成（150%）",
     "观看完整广告视频即可\n获得高效的喂养加成（150%）",
     "Watch a whole video\nfor a feeding boost (150%)."},
    {Localization::ScreenText::VIDEO_NOTE, "途中で止めると、ごほうびはもらえません。",
     "中途停止播放，就無法獲得獎勵。", "中途停止播放，就无法获得奖励。",
     "Stop the video early and there is no reward."},
    {Localization::ScreenText::BEST_PHOTO, "ベストショット", "最佳照片", "最佳照片", "Best Photo"},
    {Localization::ScreenText::SHOP_HINT, "商品をタッチすると\nくわしく見られるよ",
     "點一下商品\n就能看到它的介紹哦", "点一下商品\n就能看到它的介绍哦",
     "Tap an item\nto see what it is."},
};

}  // namespace

std::string Localization::getScreenText(ScreenText text) {
    // Rows are found by their id, so their order in the table does not matter.
    for (const ScreenTextRow& row : SCREEN_TEXTS) {
        if (row.text != text)
            continue;
        switch (localization::currentLanguage()) {
            case localization::Language::JAPANESE:
                return row.japanese;
            case localization::Language::TRADITIONAL_CHINESE:
                return row.traditional;
            case localization::Language::SIMPLIFIED_CHINESE:
                return row.simplified;
            case localization::Language::ENGLISH:
                return row.english;
        }
    }
    // A text without a row comes back empty.
    return {};
}

void Localization::configureUI(engine::Node* root) {
    if (!root)
        return;
    // Code 1, the one chosen for Japanese, keeps the fonts and sizes of the loaded document. The
    // default branch takes code 4 and any other value.
    switch (kz::UserData::getInstance()->getLanguageCode()) {
        case 1:
            return;
        case 2:
            configureUI(root, "fonts/DFPWaWa-B5.ttf", 1.2f);
            return;
        case 3:
            configureUI(root, "fonts/DFPWaWaW5-GB.TTF", 1.2f);
            return;
        default:
            configureUI(root, "fonts/GelPenUpright.ttf", 1.0f);
            return;
    }
}

// Walks the tree depth first and multiplies the sizes it finds, so it should run once per loaded
// document: a size of 20 at 1.2 becomes 24, and a second run would make it 28.8. The node passed
// in is not changed itself, just what lies below it.
void Localization::configureUI(engine::Node* node, const std::string& font, float scale) {
    if (!node)
        return;
    float factor = scale;
    // A copy: nothing here adds or removes children, but the walk must not depend on it.
    const std::vector<engine::Node*> children = node->getChildren();
    for (engine::Node* child : children) {
        if (auto* text = dynamic_cast<engine::ui::Text*>(child)) {
            text->setFontName(font);
            // A text's property replaces the running factor instead of multiplying it: after
            // "scale_0.9" under 1.2, this text and the later siblings use 0.9. The order of
            // children therefore matters.
            factor = factorAfterText(engine::getCustomProperty(text), factor);
            text->setFontSize(text->getFontSize() * factor);
        } else if (auto* button = dynamic_cast<engine::ui::Button*>(child)) {
            button->setTitleFontName(font);
            // On a button the property spares just that button; unlike a text, it leaves the
            // factor for later siblings alone.
            if (engine::getCustomProperty(button) != NO_SIZE_CHANGE)
                button->setTitleFontSize(button->getTitleFontSize() * factor);
        }
        if (child->getChildrenCount() > 0)
            configureUI(child, font, factor);
    }
}
