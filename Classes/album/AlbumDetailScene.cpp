/*
 * Shows one cat's photos in pages and lets the player highlight a photo, mark it as the best shot,
 * delete it or share it. The photo names are copied from the user data into the item list that the
 * base class pages through. The highlight is stored nowhere but in the visibility of the slots'
 * marker sprites, so deleting and sharing find their photo by searching for a visible marker.
 * Drawing a photo into a slot clears that slot's marker.
 */
#include "album/AlbumDetailScene.h"

#include "engine/core/Scene.h"
#include "engine/draw/Sprite.h"
#include "engine/files/FileUtils.h"
#include "engine/render/TextureCache.h"
#include "engine/ui/Text.h"

#include "Config/Config.h"
#include "album/AlbumDetailSceneReader.h"
#include "album/PhotoDeleteConfirmLayer.h"
#include "common/CSUtils.h"
#include "common/CallbackTable.h"
#include "common/Popup.h"
#include "common/ScreenFlow.h"
#include "kz/Audio.h"
#include "kz/GameData.h"
#include "kz/Localization.h"
#include "kz/UserData.h"

namespace {

constexpr const char* PAGE_NODE = "Page";
constexpr const char* MARKER = "PhotoMarkerSprite";
constexpr const char* BEST_LABEL = "NameText";
constexpr const char* DELETE_BUTTON = "DeleteButton";
constexpr const char* TWITTER_BUTTON = "TwitterButton";

// Accepts a null node, so callers can pass the result of a lookup straight in.
void showNode(engine::Node* node, bool visible) {
    if (node)
        node->setVisible(visible);
}

}  // namespace

engine::Scene* AlbumDetailScene::createScene() {
    return ScreenFlow::sceneOf(
        ScreenFlow::loadWithVisibleSize<AlbumDetailScene, AlbumDetailSceneReader>(DOCUMENT));
}

bool AlbumDetailScene::init() {
    if (!AlbumListScene::init())
        return false;
    // The base class has just filled _items with the cats; this replaces them with the photo names
    // of the selected cat.
    readPhotos();
    return true;
}

// _items is a copy of the stored names, so this has to run again after a photo is deleted.
void AlbumDetailScene::readPhotos() {
    _items.clear();
    for (const std::string& name : kz::UserData::getInstance()->getPhotos(getCatId()))
        _items.push_back(engine::Value(name));
}

int AlbumDetailScene::getCatId() const {
    return kz::UserData::getInstance()->getSelectedAlbumCatId();
}

void AlbumDetailScene::onEnter() {
    // Goes past AlbumListScene::onEnter on purpose of paging: that one would take the cat's place
    // in the list for a page of photos.
    kz::DateLayer::onEnter();
    reloadData();
    addGestureLayer();
}

void AlbumDetailScene::onEnterTransitionDidFinish() {
    // Only the list names itself to the analytics.
    kz::DateLayer::onEnterTransitionDidFinish();
}

std::function<void(engine::Ref*)> AlbumDetailScene::onLocateClickCallback(
    const std::string& callbackName) {
    using Handler = void (AlbumDetailScene::*)(engine::Ref*);
    static const std::pair<const char*, Handler> CALLBACKS[] = {
        {"onDelete", &AlbumDetailScene::onDelete},
        {"onShare", &AlbumDetailScene::onShare},
    };
    if (auto callback = findCallback(this, CALLBACKS, callbackName))
        return callback;
    // Names not in the table above, such as "showAlbum" and "close", are found in the base table.
    // Its member pointers call virtual methods, so they still reach the overrides of this class.
    return AlbumListScene::onLocateClickCallback(callbackName);
}

std::string AlbumDetailScene::existingPhotoPath(const std::string& name) {
    // Names come from the store and from restored backups; the store's own files are no photos.
    if (!kz::UserData::isPhotoName(name))
        return "";
    engine::FileUtils* files = engine::FileUtils::getInstance();
    // The name is joined to the writable folder after it has passed the photo name test, so a
    // rejected name never becomes a path.
    const std::string path = files->getWritablePath() + name;
    return files->isFileExist(path) ? path : "";
}

void AlbumDetailScene::reloadData() {
    showPage(_page);
    updateArrowButtons();
    engine::Node* page = getChildByName(PAGE_NODE);
    if (auto* title = page ? page->getChildByName<engine::ui::Text*>("TitleText") : nullptr) {
        const engine::ValueMap cat = kz::GameData::getInstance()->getCatData(getCatId());
        // An unknown cat gives a blank title. The test is needed because KZMapAt throws when the
        // key is missing.
        title->setString(cat.empty() ? "" : KZMapAt(cat, "name").asString());
    }
    // A redrawn page starts without a highlighted photo, so the buttons that act on one are
    // hidden; showAlbum brings the delete button back.
    showNode(findDescendantByName(DELETE_BUTTON), false);
    showNode(findDescendantByName(TWITTER_BUTTON), false);
}

void AlbumDetailScene::showFrame(int slot) {
    engine::Node* node = nullptr;
    const int index = shownIndex(slot, &node);
    if (index < 0)
        return;
    const std::string name = _items[index].asString();
    const std::string path = existingPhotoPath(name);
    // The name stays in _items when its file is gone, so the slot is left empty and the photos
    // after it do not move up.
    if (path.empty()) {
        node->setVisible(false);
        return;
    }
    // A photo that cannot be shown (unreadable, or too large to decode) leaves the slot blank,
    // not with the picture it held on another page.
    if (auto* picture = node->getChildByName<engine::Sprite*>("PictureSprite"))
        picture->setTexture(engine::TextureCache::getInstance()->addImage(path));
    node->setVisible(true);
    if (auto* best = node->getChildByName<engine::ui::Text*>(BEST_LABEL))
        best->setString(Localization::getScreenText(Localization::ScreenText::BEST_PHOTO));
    showNode(node->getChildByName(BEST_LABEL),
             kz::UserData::getInstance()->getBestShot(getCatId()) == name);
    showNode(node->getChildByName(MARKER), false);
}

// Returns the zero-based slot of the first visible marker, or -1 when there is none.
int AlbumDetailScene::getHighLightIndex() const {
    for (int slot = 0; slot < ITEMS_PER_PAGE; ++slot) {
        engine::Node* node = getSlotNode(slot);
        engine::Node* marker = node ? node->getChildByName(MARKER) : nullptr;
        if (marker && marker->isVisible())
            return slot;
    }
    return -1;
}

std::string AlbumDetailScene::highlightedName() const {
    const int slot = getHighLightIndex();
    if (slot < 0)
        return "";
    const size_t index = PAGER.indexOf(_page, slot);
    // A slot that showFrame hides keeps its marker's state, so the slot found may lie past the
    // last photo. The range check turns that into an empty name.
    return index < _items.size() ? _items[index].asString() : "";
}

// A tap does one of three things. A photo that is not highlighted becomes highlighted; a
// highlighted one becomes the best shot; a highlighted one that already is the best shot loses
// that mark. Three taps on the same plain photo therefore pass through all three steps.
void AlbumDetailScene::showAlbum(engine::Ref* sender) {
    kz::Audio::getInstance()->playEffect("decision.mp3");
    const int slot = slotOf(sender);
    if (slot == 0)
        return;
    // slotOf counts from 1 and keeps 0 for no slot, while the pager and getSlotNode count from 0:
    // the photo in "Node_3" is slot 2.
    const size_t index = PAGER.indexOf(_page, slot - 1);
    if (index >= _items.size())
        return;
    const std::string name = _items[index].asString();
    kz::UserData* user = kz::UserData::getInstance();
    const int catId = getCatId();
    if (getHighLightIndex() != slot - 1) {
        // One pass shows the tapped slot's marker and hides the others, so there is at most one
        // highlight.
        for (int other = 0; other < ITEMS_PER_PAGE; ++other) {
            engine::Node* node = getSlotNode(other);
            showNode(node ? node->getChildByName(MARKER) : nullptr, other == slot - 1);
        }
        showNode(findDescendantByName(DELETE_BUTTON), true);
        return;
    }
    if (user->getBestShot(catId) != name) {
        user->setBestShot(catId, name);
        for (int other = 0; other < ITEMS_PER_PAGE; ++other) {
            engine::Node* node = getSlotNode(other);
            showNode(node ? node->getChildByName(BEST_LABEL) : nullptr, other == slot - 1);
        }
        return;
    }
    user->setBestShot(catId, "");
    showNode(getSlotNode(slot - 1)->getChildByName(BEST_LABEL), false);
}

void AlbumDetailScene::onDelete(engine::Ref* sender) {
    (void)sender;
    const std::string name = highlightedName();
    // Turning the page redraws the slots but does not touch the delete button, so a tap can arrive
    // with nothing highlighted.
    if (name.empty())
        return;
    kz::Audio::getInstance()->playEffect("decision.mp3");
    PhotoDeleteConfirmLayer* confirm = PhotoDeleteConfirmLayer::load();
    if (!confirm)
        return;
    confirm->setName(CONFIRM_NAME);
    // The photo's name is not handed over: onDeleted looks for the highlight again, so the marker
    // has to stay as it is until the player confirms.
    confirm->setDeleteCallback([this]() { onDeleted(); });
    showPopup(this, confirm);
    confirm->showPhoto(existingPhotoPath(name));
}

void AlbumDetailScene::onDeleted() {
    const std::string name = highlightedName();
    if (name.empty())
        return;
    kz::UserData::getInstance()->deletePhoto(getCatId(), name);
    readPhotos();
    // Deleting can remove the last page: of 7 photos at six a page, losing one leaves a single
    // page. The page number is brought back into range before drawing.
    _page = PAGER.clamped(_page, _items.size());
    reloadData();
}

void AlbumDetailScene::onShare(engine::Ref* sender) {
    (void)sender;
    const std::string name = highlightedName();
    if (name.empty())
        return;
    kz::Audio::getInstance()->playEffect("decision.mp3");
    auto* callback = new AlbumDetailTweetCallback(this);
    kz::NativeUtility::tweet(Localization::getText(TEXT_SHARE), existingPhotoPath(name), callback);
}

void AlbumDetailScene::onTweeted() {}

// This retain pairs with the release in the destructor, so the page is let go when the callback
// object is destroyed, not when the answer arrives.
AlbumDetailTweetCallback::AlbumDetailTweetCallback(AlbumDetailScene* scene) : _scene(scene) {
    if (_scene)
        _scene->retain();
}

AlbumDetailTweetCallback::~AlbumDetailTweetCallback() {
    if (_scene)
        _scene->release();
}

void AlbumDetailTweetCallback::onTweeted() {
    if (_scene)
        _scene->onTweeted();
}

// Unlike the base version this keeps the selected cat, so the list opens again on the page that
// holds it.
void AlbumDetailScene::close(engine::Ref* sender) {
    (void)sender;
    kz::Audio::getInstance()->playEffect("return.mp3");
    ScreenFlow::open(SceneID::ALBUM_LIST);
}
