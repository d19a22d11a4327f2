/*
 * Fills the page of one friend. On entering, the thumbnails are registered and showDetail then
 * reads the selected friend id from UserData and fills in title, stars, picture, personality and
 * friend count. The gauge is left to FriendListScene::showProgress, so both friend screens follow
 * the same rules. Closing keeps the selected id, which lets the list open again at that friend.
 */
#include "friend/FriendDetailScene.h"

#include "engine/base/Utf8.h"
#include "engine/core/Scene.h"
#include "engine/draw/Label.h"
#include "engine/draw/Sprite.h"
#include "engine/ui/Text.h"

#include "Config/Config.h"
#include "common/CSUtils.h"
#include "common/CallbackTable.h"
#include "common/ScreenFlow.h"
#include "friend/FriendDetailSceneReader.h"
#include "friend/FriendListScene.h"
#include "kz/Audio.h"
#include "kz/GameData.h"
#include "kz/Localization.h"
#include "kz/UserData.h"

namespace {

constexpr const char* PAGE_NODE = "Page";
constexpr int TEXT_RARITY = 64;
constexpr int TEXT_PERSONALITY = 65;
constexpr int TEXT_FRIENDS = 68;
constexpr int LANGUAGE_ENGLISH = 4;

// Does nothing when the root is null or the name belongs to no text, so one missing element does
// not stop the others from being filled.
void setText(engine::Node* root, const char* name, const std::string& text) {
    if (auto* label =
            dynamic_cast<engine::ui::Text*>(root ? root->findDescendantByName(name) : nullptr))
        label->setString(text);
}

}  // namespace

engine::Scene* FriendDetailScene::createScene() {
    return ScreenFlow::sceneOf(
        ScreenFlow::loadWithVisibleSize<FriendDetailScene, FriendDetailSceneReader>(DOCUMENT));
}

void FriendDetailScene::onEnter() {
    kz::DateLayer::onEnter();
    // showDetail sets the picture by frame name, so the sheet holding that frame has to be
    // registered first.
    FriendListScene::loadThumbnails();
    showDetail();
}

std::function<void(engine::Ref*)> FriendDetailScene::onLocateClickCallback(
    const std::string& callbackName) {
    using Handler = void (FriendDetailScene::*)(engine::Ref*);
    static const std::pair<const char*, Handler> CALLBACKS[] = {
        {"onCloseClick", &FriendDetailScene::onCloseClick},
    };
    return findCallback(this, CALLBACKS, callbackName);
}

void FriendDetailScene::showName(const engine::ValueMap& record) {
    auto* title = dynamic_cast<engine::ui::Text*>(findDescendantByName("Title"));
    if (!title)
        return;
    const std::string name = KZMapAt(record, "name").asString();
    title->setString(name);
    const size_t limit = kz::UserData::getInstance()->getLanguageCode() == LANGUAGE_ENGLISH
                             ? ENGLISH_TITLE_UNITS
                             : TITLE_UNITS;
    // Length is counted in UTF-16 units, so a character beyond the basic plane, such as most
    // emoji, counts as two. A name of 26 units against the limit of 13 gets half the font size;
    // one within the limit keeps it.
    const size_t units = engine::utf8::utf16Length(name);
    if (units > limit)
        title->setFontSize(title->getFontSize() * limit / units);
}

void FriendDetailScene::showDetail() {
    kz::UserData* user = kz::UserData::getInstance();
    const int id = user->getSelectedEcologyFriendId();
    // An id below 1 means no friend is selected, and the page keeps the document's own content.
    if (id < 1)
        return;
    kz::GameData* data = kz::GameData::getInstance();
    const engine::ValueMap record = data->getFriendData(id);
    if (record.empty())
        return;
    engine::Node* page = getChildByName(PAGE_NODE);
    if (!page)
        return;
    showName(record);

    if (engine::Node* rare = page->findDescendantByName("RareNode")) {
        setText(rare, "RareTitle", Localization::getText(TEXT_RARITY));
        // The stars belong to the cat linked to this friend; without such a cat the whole rarity
        // block is hidden.
        const engine::ValueMap cat = data->getCatDataForFriend(id);
        if (cat.empty()) {
            rare->setVisible(false);
        } else {
            const int stars = KZMapAt(cat, "rare").asInt();
            // Hides the stars above the rating from the top down: a rating of 3 hides Rare_5 and
            // Rare_4. The second test ends the loop after Rare_1 should the rating be negative.
            for (int number = MAX_RARE; number > stars && number > 0; --number) {
                if (engine::Node* star = rare->getChildByName("Rare_" + std::to_string(number)))
                    star->setVisible(false);
            }
        }
    }

    if (auto* sprite = dynamic_cast<engine::Sprite*>(page->findDescendantByName("FriendSprite")))
        sprite->setSpriteFrame("thumbnail_" + KZMapAt(record, "filename").asString() + ".png");

    setText(page, "PersonalityTitle", Localization::getText(TEXT_PERSONALITY));
    if (auto* text = dynamic_cast<engine::ui::Text*>(page->findDescendantByName("Personality"))) {
        if (engine::Node* parent = text->getParent()) {
            engine::Label* label =
                CSUtils::replaceLabel(parent, text, false, engine::Color4B::BLACK);
            label->setTextColor(engine::Color4B::BLACK);
            label->setLineHeight(LINE_HEIGHT);
            label->setString(KZMapAt(record, "character").asString());
        }
    }

    setText(page, "NumTitle", Localization::getText(TEXT_FRIENDS));
    // Passing false asks for the plain count instead of the success text once the need is met. A
    // missing gauge node is accepted and skipped.
    FriendListScene::showProgress(page->findDescendantByName("NumberGauge"), id,
                                  user->getFriendNumber(id), false);
}

void FriendDetailScene::onCloseClick(engine::Ref* sender) {
    (void)sender;
    kz::Audio::getInstance()->playEffect("return.mp3");
    ScreenFlow::open(SceneID::FRIEND_LIST);
}
