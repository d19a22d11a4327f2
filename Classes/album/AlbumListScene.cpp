/*
 * Shows the cats as pages of album covers and opens the album of the one that is tapped. The cats
 * are loaded at init, and the pager turns _page and a slot number into an index among them.
 * Entering, swiping and the arrow callbacks all lead to showPage, which redraws the slots through
 * the virtual showFrame, so a subclass can page through other items with the same code. The
 * selected cat id in the user data carries the choice to the album page and back.
 */
#include "album/AlbumListScene.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "engine/core/Scene.h"
#include "engine/documents/NodeReader.h"
#include "engine/draw/Sprite.h"
#include "engine/render/TextureCache.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

#include "Config/Config.h"
#include "album/AlbumListSceneReader.h"
#include "common/CSUtils.h"
#include "common/CallbackTable.h"
#include "common/ScreenFlow.h"
#include "kz/Audio.h"
#include "kz/GameData.h"
#include "kz/GoogleAnalyticsTracker.h"
#include "kz/Localization.h"
#include "kz/UserData.h"

namespace {

constexpr const char* PAGE_NODE = "Page";
constexpr const char* PAGE_NUMBER_TEXT = "PageNumberText";
constexpr const char* NEXT_BUTTON = "NextButton";
constexpr const char* PREVIOUS_BUTTON = "PreviousButton";
constexpr int TEXT_UNKNOWN = 7;

}  // namespace

engine::Scene* AlbumListScene::createScene() {
    return ScreenFlow::sceneOf(
        ScreenFlow::loadWithVisibleSize<AlbumListScene, AlbumListSceneReader>(DOCUMENT));
}

bool AlbumListScene::init() {
    if (!kz::DateLayer::init())
        return false;
    _items = kz::GameData::getInstance()->getCats();
    return true;
}

void AlbumListScene::onEnter() {
    kz::DateLayer::onEnter();
    bindSlotButtons();
    // The selected cat decides the first page, so a player who comes back from an album sees the
    // page that holds its cat.
    const int order = kz::GameData::getInstance()->getCatOrder(
        kz::UserData::getInstance()->getSelectedAlbumCatId());
    showPage(PAGER.pageOf(order));
    addGestureLayer();
}

void AlbumListScene::onEnterTransitionDidFinish() {
    kz::DateLayer::onEnterTransitionDidFinish();
    kz::GoogleAnalyticsTracker::sendScreen(SCREEN_NAME);
}

std::function<void(engine::Ref*)> AlbumListScene::onLocateClickCallback(
    const std::string& callbackName) {
    using Handler = void (AlbumListScene::*)(engine::Ref*);
    static const std::pair<const char*, Handler> CALLBACKS[] = {
        {"showAlbum", &AlbumListScene::showAlbum},
        {"previous", &AlbumListScene::previous},
        {"next", &AlbumListScene::next},
        {"close", &AlbumListScene::close},
    };
    return findCallback(this, CALLBACKS, callbackName);
}

// The listener passes the button itself as sender. slotOf depends on that, because it reads the
// slot number from the button's parent.
void AlbumListScene::bindSlotButtons() {
    for (int slot = 0; slot < ITEMS_PER_PAGE; ++slot) {
        engine::Node* node = getSlotNode(slot);
        auto* button = node ? node->getChildByName<engine::ui::Widget*>("Button") : nullptr;
        if (button)
            button->addClickEventListener([this](engine::Ref* sender) { showAlbum(sender); });
    }
}

// Reads the slot number, counted from 1, from the custom property of the sender's parent. atoi
// gives 0 for text that is not a number, and numbers out of range become 0 as well, so callers
// have a single value to test for.
int AlbumListScene::slotOf(engine::Ref* sender) {
    auto* node = dynamic_cast<engine::Node*>(sender);
    if (!node || !node->getParent())
        return 0;
    const int slot = std::atoi(engine::getCustomProperty(node->getParent()).c_str());
    return slot >= 1 && slot <= ITEMS_PER_PAGE ? slot : 0;
}

// Swipes run the same next and previous as the arrow callbacks, so they play the same sound and
// follow the same paging rule.
void AlbumListScene::addGestureLayer() {
    Pager::addSwipes(
        this, [this] { next(this); }, [this] { previous(this); });
}

int AlbumListScene::getPageCount() const {
    return PAGER.pageCount(_items.size());
}

// Slots count from 0 in the code and from 1 in the document, so slot 0 is "Node_1". The result is
// null when the page or the slot node is missing.
engine::Node* AlbumListScene::getSlotNode(int slot) const {
    engine::Node* page = getChildByName(PAGE_NODE);
    return page ? page->getChildByName("Node_" + std::to_string(slot + 1)) : nullptr;
}

void AlbumListScene::turnPage(int step) {
    kz::Audio::getInstance()->playEffect("decision.mp3");
    showPage(Pager::turned(_page, step, getPageCount()));
}

void AlbumListScene::previous(engine::Ref* sender) {
    (void)sender;
    turnPage(-1);
}

void AlbumListScene::next(engine::Ref* sender) {
    (void)sender;
    turnPage(1);
}

void AlbumListScene::showPage(int page) {
    // The page is set before the slots are drawn, because shownIndex works out each item from
    // _page.
    _page = page;
    for (int slot = 0; slot < ITEMS_PER_PAGE; ++slot)
        showFrame(slot);
    engine::Node* pageNode = getChildByName(PAGE_NODE);
    Pager::showLabel(
        pageNode ? pageNode->getChildByName<engine::ui::Text*>(PAGE_NUMBER_TEXT) : nullptr, _page,
        getPageCount());
}

// Hands back the slot's node through the pointer and the item's index as the result. It gives -1
// when the node is missing, or when the slot lies past the last item, and then hides the node.
// With 8 items at six a page, the second page shows two slots and hides four. A result of 0 or
// more means the node is not null, so callers use it unchecked.
int AlbumListScene::shownIndex(int slot, engine::Node** node) const {
    *node = getSlotNode(slot);
    if (!*node)
        return -1;
    const size_t index = PAGER.indexOf(_page, slot);
    if (index >= _items.size()) {
        (*node)->setVisible(false);
        return -1;
    }
    return static_cast<int>(index);
}

void AlbumListScene::showFrame(int slot) {
    engine::Node* node = nullptr;
    const int index = shownIndex(slot, &node);
    if (index < 0)
        return;
    // The slot may have been hidden on a shorter page, so it has to be shown again here.
    node->setVisible(true);
    const engine::ValueMap& cat = _items[index].asValueMap();
    const int catId = KZMapAt(cat, "id").asInt();
    kz::UserData* user = kz::UserData::getInstance();
    const size_t count = user->getPhotos(catId).size();
    if (auto* number = node->getChildByName<engine::ui::Text*>("NumberText")) {
        // Two ints of at most 11 characters each, the slash and the end mark need 24 characters,
        // so 32 are enough.
        char text[32];
        std::snprintf(text, sizeof(text), "%d/%d", static_cast<int>(count), PHOTO_LIMIT);
        number->setString(text);
    }
    auto* name = node->getChildByName<engine::ui::Text*>("NameText");
    auto* picture = node->getChildByName<engine::Sprite*>("PictureSprite");
    if (count == 0) {
        if (name)
            name->setString(Localization::getText(TEXT_UNKNOWN));
        if (picture) {
            picture->setTexture(NO_PICTURE);
            picture->setScale(NO_PICTURE_SCALE);
        }
        return;
    }
    if (name)
        name->setString(KZMapAt(cat, "name").asString());
    if (picture) {
        const std::string photo = user->getPhotoName(catId);
        // A photo that cannot be shown (unreadable, or too large to decode) leaves the slot
        // blank, not with the picture it held on another page.
        picture->setTexture(
            engine::TextureCache::getInstance()->addImage(photo.empty() ? NO_PICTURE : photo));
        // Runs after the texture is set, because the scale is worked out from the new picture's
        // size.
        fitCover(picture);
    }
}

void AlbumListScene::fitCover(engine::Sprite* picture) {
    const engine::Size size = picture->getContentSize();
    const float longest = std::max(size.width, size.height);
    picture->setScale(longest > 0 ? COVER_SIDE / longest : NO_PICTURE_SCALE);
}

void AlbumListScene::updateArrowButtons() {
    Pager::showArrows(findDescendantByName(NEXT_BUTTON), findDescendantByName(PREVIOUS_BUTTON),
                      getPageCount());
}

void AlbumListScene::showAlbum(engine::Ref* sender) {
    const int slot = slotOf(sender);
    if (slot == 0)
        return;
    const size_t index = PAGER.indexOf(_page, slot - 1);
    if (index >= _items.size())
        return;
    const int catId = KZMapAt(_items[index].asValueMap(), "id").asInt();
    kz::UserData* user = kz::UserData::getInstance();
    // A cat without photos has no album to show, so the tap does nothing and plays no sound.
    if (user->getPhotos(catId).empty())
        return;
    kz::Audio::getInstance()->playEffect("decision.mp3");
    // The id is stored before the scene is opened, since the album page reads it as early as its
    // init to fetch the photos.
    user->setSelectedAlbumCatId(catId);
    ScreenFlow::open(SceneID::ALBUM_DETAIL);
}

void AlbumListScene::close(engine::Ref* sender) {
    (void)sender;
    kz::Audio::getInstance()->playEffect("return.mp3");
    // Leaving the list drops the selection, so the next visit does not start from this cat's page.
    kz::UserData::getInstance()->setSelectedAlbumCatId(0);
    ScreenFlow::openLastScene();
}
