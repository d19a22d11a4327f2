/*
 * Turns the inherited album list into the friend book. init puts the friends table in both
 * _friends and the inherited _items, onEnter opens the page of the selected friend, and showFrame
 * draws one friend into a slot. The friend count in UserData decides whether a slot shows a black
 * shape or a named picture, and whether showAlbum opens it. loadThumbnails and showProgress are
 * static because the detail screen calls them too.
 */
#include "friend/FriendListScene.h"

#include <algorithm>
#include <cstdio>

#include "engine/base/Utf8.h"
#include "engine/core/Scene.h"
#include "engine/documents/NodeReader.h"
#include "engine/documents/Timeline.h"
#include "engine/draw/Sprite.h"
#include "engine/frames/SpriteFrameCache.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Text.h"

#include "Config/Config.h"
#include "common/CSUtils.h"
#include "common/ScreenFlow.h"
#include "friend/FriendListSceneReader.h"
#include "kz/Audio.h"
#include "kz/GameData.h"
#include "kz/GoogleAnalyticsTracker.h"
#include "kz/Localization.h"
#include "kz/UserData.h"

namespace {

constexpr const char* HINT_NODE = "PopFriendToGetTheme";
constexpr int TEXT_UNKNOWN = 7;
constexpr int TEXT_SUCCESS = 8;
constexpr int TEXT_HINT = 79;
constexpr int LANGUAGE_TRADITIONAL_CHINESE = 2;
constexpr int LANGUAGE_SIMPLIFIED_CHINESE = 3;
constexpr int LANGUAGE_ENGLISH = 4;

}  // namespace

engine::Scene* FriendListScene::createScene() {
    return ScreenFlow::sceneOf(
        ScreenFlow::loadWithVisibleSize<FriendListScene, FriendListSceneReader>(DOCUMENT));
}

void FriendListScene::loadThumbnails() {
    const std::string sheet = THUMBNAILS_SHEET;
    engine::SpriteFrameCache::getInstance()->addSpriteFramesDecodedOnUse(sheet + ".plist",
                                                                         sheet + ".pvr.ccz");
}

bool FriendListScene::init() {
    if (!AlbumListScene::init())
        return false;
    // The same list is kept twice: _friends serves the lookups here, _items the inherited paging.
    // A change to one must reach the other, or pages and slots no longer match.
    _friends = kz::GameData::getInstance()->getFriends();
    loadThumbnails();  // made with the scene: its pixels decode during the fade
    // The base pages through its items: here, the friends.
    _items = _friends;
    return true;
}

void FriendListScene::onEnter() {
    // Enters through DateLayer directly, not through AlbumListScene, so the slot buttons, the
    // first page and the swipes are set up right here.
    kz::DateLayer::onEnter();
    loadThumbnails();
    bindSlotButtons();
    const int order = kz::GameData::getInstance()->getFriendOrder(
        kz::UserData::getInstance()->getSelectedEcologyFriendId());
    showPage(PAGER.pageOf(order));
    addGestureLayer();
    // The rest concerns only the hint, so a document without that node ends here.
    engine::Node* hint = getChildByName(HINT_NODE);
    if (!hint)
        return;
    Localization::configureUI(hint);
    if (auto* text = hint->getChildByName<engine::ui::Text*>("Hint"))
        text->setString(Localization::getText(TEXT_HINT));
    // The hint's animation comes from the screen's own document; it is attached to the hint node
    // first and then started at frame 0.
    if (engine::Timeline* timeline = engine::DocumentLoader::createTimeline(DOCUMENT)) {
        hint->runAction(timeline);
        timeline->gotoFrameAndPlay(0);
    }
}

void FriendListScene::onEnterTransitionDidFinish() {
    kz::DateLayer::onEnterTransitionDidFinish();
    kz::GoogleAnalyticsTracker::sendScreen(SCREEN_NAME);
}

void FriendListScene::onExit() {
    AlbumListScene::onExit();
}

// With a need of 10, a count of 4 writes "4/10" and cuts the gauge to 40 percent. A count of 12
// writes the success text with a full gauge in the list, but plain "12" on the detail page. A
// friend without a theme gets the plain count, and its gauge is left alone.
void FriendListScene::showProgress(engine::Node* gaugeNode, int friendId, int count,
                                   bool successText) {
    if (!gaugeNode)
        return;
    auto* number = gaugeNode->getChildByName<engine::ui::Text*>("Number");
    const engine::ValueMap theme = kz::GameData::getInstance()->getThemeDataForFriend(friendId);
    char text[32];
    if (theme.empty()) {
        std::snprintf(text, sizeof(text), "%d", count);
        if (number)
            number->setString(text);
        return;
    }
    const int need = KZMapAt(theme, "need_number").asInt();
    if (count < need)
        std::snprintf(text, sizeof(text), "%d/%d", count, need);
    else
        std::snprintf(text, sizeof(text), "%d", count);
    if (number)
        number->setString(count >= need && successText ? Localization::getText(TEXT_SUCCESS)
                                                       : std::string(text));
    // The detail page leaves a full gauge as the document draws it.
    if (!successText && count >= need)
        return;
    auto* gauge = gaugeNode->getChildByName<engine::Sprite*>("Gauge");
    if (!gauge)
        return;
    // The filled picture goes in before measuring, since the cut is a share of its own width,
    // taken from the left edge.
    gauge->setTexture(GAUGE_ON);
    engine::Texture2D* texture = gauge->getTexture();
    if (!texture)
        return;
    // A need of 0 or less counts as full, which also avoids a division by zero; min keeps a count
    // past the need from reaching beyond the texture.
    const float share = need > 0 ? std::min(1.0f, static_cast<float>(count) / need) : 1.0f;
    gauge->setTextureRect(engine::Rect(0, 0, texture->getPixelsWide() * share,
                                       static_cast<float>(texture->getPixelsHigh())));
}

void FriendListScene::showFrame(int slot) {
    engine::Node* node = nullptr;
    const int index = shownIndex(slot, &node);
    // A negative index means there is nothing to draw, so node is used only past this check.
    if (index < 0)
        return;
    node->setVisible(true);
    const engine::ValueMap& record = _friends[index].asValueMap();
    const int id = KZMapAt(record, "id").asInt();
    kz::UserData* user = kz::UserData::getInstance();
    const int count = user->getFriendNumber(id);
    engine::Node* button = node->getChildByName("Button");
    auto* picture = button ? button->getChildByName<engine::Sprite*>("Picture") : nullptr;
    // A friend not yet met shows as its own shape in black, as an unknown cat does.
    if (picture) {
        picture->setSpriteFrame("thumbnail_" + KZMapAt(record, "filename").asString() + ".png");
        // White brings back the picture's own colours. It has to be set each time because slots
        // are reused, and a black tint from the earlier page would stay.
        picture->setColor(count < 1 ? engine::Color3B::BLACK : engine::Color3B::WHITE);
    }
    const std::string name =
        count < 1 ? Localization::getText(TEXT_UNKNOWN) : KZMapAt(record, "name").asString();
    if (auto* label = button ? button->getChildByName<engine::ui::Text*>("Name") : nullptr) {
        label->setString(name);
        const int language = user->getLanguageCode();
        // Starts from a fixed size, not the label's current one, so shrinking does not add up as
        // the slot is reused. With the limit of 10, a name of 20 units goes from 28 to 14, or from
        // 32 to 16 in Chinese.
        float size =
            language == LANGUAGE_TRADITIONAL_CHINESE || language == LANGUAGE_SIMPLIFIED_CHINESE
                ? CHINESE_NAME_FONT_SIZE
                : NAME_FONT_SIZE;
        const size_t limit = language == LANGUAGE_ENGLISH ? ENGLISH_NAME_UNITS : NAME_UNITS;
        const size_t units = engine::utf8::utf16Length(name);
        if (units > limit)
            size = size * limit / units;
        label->setFontSize(size);
    }
    showProgress(node->getChildByName("NumberGauge"), id, count, true);
}

void FriendListScene::showAlbum(engine::Ref* sender) {
    int slot = slotOf(sender);
    if (slot == 0) {
        // The slot number may sit on the button itself.
        auto* node = dynamic_cast<engine::Node*>(sender);
        slot = node ? std::atoi(engine::getCustomProperty(node).c_str()) : 0;
    }
    // Text that is no number has become 0 through atoi and is turned away here, which also keeps
    // slot - 1 from going negative.
    if (slot < 1 || slot > ITEMS_PER_PAGE)
        return;
    const size_t index = PAGER.indexOf(_page, slot - 1);
    if (index >= _friends.size())
        return;
    const int id = KZMapAt(_friends[index].asValueMap(), "id").asInt();
    kz::UserData* user = kz::UserData::getInstance();
    // A friend not yet met has only its black shape in the list; the tap is ignored without a
    // sound.
    if (user->getFriendNumber(id) < 1)
        return;
    // Stored before the screen changes, because the detail scene learns its friend from this id
    // alone.
    user->setSelectedEcologyFriendId(id);
    kz::Audio::getInstance()->playEffect("decision.mp3");
    ScreenFlow::open(SceneID::FRIEND_DETAIL);
}

void FriendListScene::close(engine::Ref* sender) {
    (void)sender;
    kz::Audio::getInstance()->playEffect("return.mp3");
    // Id 0 stands for no selection: showDetail stops on it, and the list's next entry looks it up
    // instead of the last friend viewed.
    kz::UserData::getInstance()->setSelectedEcologyFriendId(0);
    ScreenFlow::openLastScene();
}
