/*
 * Fills the house room with its theme and cats and runs what happens to them there. Cats live
 * under numbered spot nodes of the loaded document, so a search for one walks spots 1 to
 * SPOT_COUNT through getCatAtSpot(), which gives null for an empty spot. onEnter() builds the
 * room, and a tick counts down the cats' fullness from the end of the transition until onExit().
 * Food reaches a cat through giveFood(); a cat that grows calls back into onCatLevelUp(), which
 * opens the birth layer, and onKittyBorn() then shows the kitten and starts a waiting birth.
 */
#include "house/HouseLayer.h"

#include <cstdio>

#include "engine/draw/Sprite.h"
#include "engine/frames/SpriteFrameCache.h"

#include "Config/Config.h"
#include "common/CallbackTable.h"
#include "common/Popup.h"
#include "common/ScreenFlow.h"
#include "house/HouseCatSprite.h"
#include "house/HouseLayerReader.h"
#include "house/HouseScene.h"
#include "house/KittyBirthLayer.h"
#include "kz/GameData.h"
#include "kz/UserData.h"
#include "main/FieldSprite.h"

namespace {

constexpr const char* TICK_KEY = "houseTick";

std::string spotName(int spot) {
    char name[32];
    std::snprintf(name, sizeof(name), HouseLayer::SPOT_NODE_FORMAT, spot);
    return name;
}

}  // namespace

// Gives 0, the default room, for ids below 1 and for themes without data. The document, the
// texture and loadTheme() go through this check, so they agree on the room.
int HouseLayer::roomThemeId(int themeId) {
    if (themeId < 1 || kz::GameData::getInstance()->getHouseThemeData(themeId).empty())
        return 0;
    return themeId;
}

std::string HouseLayer::documentForTheme(int themeId) {
    themeId = roomThemeId(themeId);
    if (themeId == 0)
        return DEFAULT_DOCUMENT;
    char path[64];
    std::snprintf(path, sizeof(path), THEME_DOCUMENT_FORMAT, themeId);
    return path;
}

HouseLayer* HouseLayer::load(int themeId) {
    return ScreenFlow::load<HouseLayer, HouseLayerReader>(documentForTheme(themeId));
}

void HouseLayer::onEnter() {
    // The base comes first: the spots have to be running before loadCats() adds cats that load
    // their stored values on entering.
    engine::Layer::onEnter();
    loadTheme();
    loadCats();
}

void HouseLayer::onEnterTransitionDidFinish() {
    engine::Layer::onEnterTransitionDidFinish();
    schedule([this](float dt) { tick(dt); }, TICK_SECONDS, TICK_KEY);
}

void HouseLayer::onExit() {
    // Time spent away still counts, since a cat's onEnter() works out its seconds left from the
    // stored feeding time.
    unschedule(TICK_KEY);
    engine::Layer::onExit();
}

void HouseLayer::tick(float dt) {
    for (int spot = 1; spot <= SPOT_COUNT; ++spot) {
        if (HouseCatSprite* cat = getCatAtSpot(spot))
            cat->onStep(dt);
    }
}

namespace {

std::string themeFilename(int themeId) {
    engine::ValueMap theme = kz::GameData::getInstance()->getHouseThemeData(themeId);
    return theme.empty() ? std::string() : KZMapAt(theme, "filename").asString();
}

// The texture of a theme's sprite sheet, from the theme's file name.
std::string textureOf(const std::string& filename) {
    return "house/" + filename + ".pvr.ccz";
}

}  // namespace

std::string HouseLayer::themeTexture(int themeId) {
    themeId = roomThemeId(themeId);
    if (themeId == 0)
        return DEFAULT_BACKGROUND;
    const std::string filename = themeFilename(themeId);
    // An empty result means that the theme's record names no file.
    return filename.empty() ? filename : textureOf(filename);
}

void HouseLayer::loadTheme() {
    auto* background = getChildByName<engine::Sprite*>(BACKGROUND_SPRITE);
    if (!background)
        return;
    const int themeId = roomThemeId(kz::UserData::getInstance()->getHouseThemeId());
    if (themeId == 0) {
        background->setTexture(DEFAULT_BACKGROUND);
        return;
    }
    const std::string filename = themeFilename(themeId);
    // Without a file name the document's own background stays.
    if (filename.empty())
        return;
    const std::string frame = filename + ".png";
    engine::SpriteFrameCache* frames = engine::SpriteFrameCache::getInstance();
    // The sheet is loaded when its frame is not cached yet. A file name of cafe gives the frame
    // cafe.png from house/cafe.plist and house/cafe.pvr.ccz.
    if (!frames->getSpriteFrameByName(frame))
        frames->addSpriteFramesDecodedOnUse("house/" + filename + ".plist", textureOf(filename));
    background->setSpriteFrame(frame);
}

void HouseLayer::loadCats() {
    for (const engine::Value& value : kz::UserData::getInstance()->getHouseCats()) {
        const engine::ValueMap& entry = value.asValueMap();
        int catId = KZMapAt(entry, "cat_id").asInt();
        // A cat_id of 0 marks an entry without a cat.
        if (catId != 0)
            addCat(catId, KZMapAt(entry, "spot").asInt());
    }
}

// A spot missing from the document leaves the cat out of the room.
void HouseLayer::addCat(int catId, int spot) {
    engine::Node* spotNode = getSpotNode(spot);
    if (!spotNode)
        return;
    engine::ValueMap record = kz::GameData::getInstance()->getCatData(catId);
    HouseCatSprite* cat =
        record.empty()
            ? nullptr
            : HouseCatSprite::createWithSpriteFrameName(FieldSprite::getImageName(record, 3));
    // A cat without a record (or without its picture) still takes its spot.
    if (!cat)
        cat = HouseCatSprite::create();
    cat->setName(CAT_NAME);
    cat->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE_BOTTOM);
    // Has to precede addChild(), because the cat's onEnter() reads its stored values by this id.
    cat->setCatId(catId);
    cat->setPhase(3);
    cat->setTag(spot);
    cat->setLevelUpCallback([this](int id) { onCatLevelUp(id); });
    cat->setPosition(engine::Vec2::ZERO);
    spotNode->addChild(cat);
    cat->startAnimation();
    // Checked after addChild(), since the level is 1 until the cat has entered and read the stored
    // one. The stored level is raised before the birth is shown, so a cat whose birth was still
    // waiting when the room closed appears with its kitten.
    if (cat->getLevel() >= HouseCatSprite::MAX_LEVEL)
        cat->showKitty();

    if (engine::Sprite* marker = engine::Sprite::create(PHOTO_MARKER_IMAGE)) {
        marker->setName(PHOTO_MARKER);
        marker->setVisible(false);
        marker->setPosition(0, cat->getContentSize().height * 0.5f);
        spotNode->addChild(marker);
    }
}

engine::Node* HouseLayer::getSpotNode(int spot) const {
    return getChildByName(spotName(spot));
}

HouseCatSprite* HouseLayer::getCatAtSpot(int spot) const {
    engine::Node* spotNode = getSpotNode(spot);
    return spotNode ? spotNode->getChildByName<HouseCatSprite*>(CAT_NAME) : nullptr;
}

HouseCatSprite* HouseLayer::findCat(int catId) const {
    for (int spot = 1; spot <= SPOT_COUNT; ++spot) {
        HouseCatSprite* cat = getCatAtSpot(spot);
        if (cat && cat->getCatId() == catId)
            return cat;
    }
    return nullptr;
}

HouseCatSprite* HouseLayer::getCat(const engine::Vec2& worldPoint) const {
    engine::Vec2 point = convertToNodeSpace(worldPoint);
    for (int spot = 1; spot <= SPOT_COUNT; ++spot) {
        HouseCatSprite* cat = getCatAtSpot(spot);
        if (!cat)
            continue;
        // A cat 100 by 80 at a spot at (200, 50) covers x 150 to 250 and y 50 to 130 in the
        // layer's space.
        const engine::Vec2& at = getSpotNode(spot)->getPosition();
        const engine::Size& size = cat->getContentSize();
        if (engine::Rect(at.x - size.width * 0.5f, at.y, size.width, size.height)
                .containsPoint(point))
            return cat;
    }
    return nullptr;
}

void HouseLayer::giveFood(const engine::Vec2& worldPoint) {
    for (int spot = 1; spot <= SPOT_COUNT; ++spot) {
        HouseCatSprite* cat = getCatAtSpot(spot);
        if (!cat)
            continue;
        // The bounding box is in the space of the cat's parent, the spot, so the point is
        // converted to that.
        engine::Vec2 point = getSpotNode(spot)->convertToNodeSpace(worldPoint);
        if (!cat->getBoundingBox().containsPoint(point))
            continue;
        // The first cat hit ends the search, even if it is eating and ignores the food; cats in
        // later spots get nothing.
        if (cat->isEating())
            return;
        if (cat->getCount() > 0)
            cat->showFullAnimation();
        else
            cat->startEating();
        return;
    }
}

void HouseLayer::setPhotoMarkersVisible(bool visible) {
    for (int spot = 1; spot <= SPOT_COUNT; ++spot) {
        if (!getCatAtSpot(spot))
            continue;
        engine::Node* marker = getSpotNode(spot)->getChildByName(PHOTO_MARKER);
        if (marker && marker->isVisible() != visible)
            marker->setVisible(visible);
    }
}

void HouseLayer::onCameraFocus(HouseCatSprite* cat) {
    for (int spot = 1; spot <= SPOT_COUNT; ++spot) {
        HouseCatSprite* other = getCatAtSpot(spot);
        // A null cat matches no spot, so the markers of all the cats are hidden.
        if (!other || other == cat)
            continue;
        engine::Node* marker = getSpotNode(spot)->getChildByName(PHOTO_MARKER);
        if (marker && marker->isVisible())
            marker->setVisible(false);
    }
}

HouseScene* HouseLayer::findHouseScene() const {
    engine::Node* node = getParent();
    // The scene is expected two steps above the parent; a shorter chain or another type gives
    // null.
    for (int i = 0; i < 2 && node; ++i)
        node = node->getParent();
    return dynamic_cast<HouseScene*>(node);
}

// An id above 0 picks that cat; 0 picks the first one still waiting for its birth.
void HouseLayer::onCatLevelUp(int catId) {
    HouseScene* screen = findHouseScene();
    // One birth at a time: a cat turned away here keeps its mark, and onKittyBorn() asks again for
    // it.
    if (!screen || screen->getChildByName(BIRTH_LAYER_NAME))
        return;
    HouseCatSprite* mother = nullptr;
    int motherSpot = 0;
    for (int spot = 1; spot <= SPOT_COUNT && !mother; ++spot) {
        HouseCatSprite* cat = getCatAtSpot(spot);
        if (cat && (catId > 0 ? cat->getCatId() == catId : cat->isLevelUpPending())) {
            mother = cat;
            motherSpot = spot;
        }
    }
    if (!mother)
        return;

    mother->setLevelUpPending(false);
    KittyBirthLayer* birth = KittyBirthLayer::load();
    if (!birth)
        return;
    birth->setName(BIRTH_LAYER_NAME);
    showPopup(screen, birth);
    // Spot positions are in this layer's space, so the point is handed over in world coordinates.
    birth->showCat(mother->getCatId(), convertToWorldSpace(getSpotNode(motherSpot)->getPosition()));
    // The cat stays hidden in the room until onKittyBorn() makes it visible again.
    mother->setVisible(false);
    birth->setCallback([this](int id) { onKittyBorn(id); });
}

void HouseLayer::onKittyBorn(int catId) {
    if (HouseCatSprite* cat = findCat(catId)) {
        cat->showKitty();
        cat->setVisible(true);
    }
    // Asks for whichever cat is waiting. That birth can start only if the finished layer no longer
    // answers to BIRTH_LAYER_NAME on the screen.
    onCatLevelUp(0);
}

void HouseLayer::onEnterBackground() {
    for (int spot = 1; spot <= SPOT_COUNT; ++spot) {
        if (HouseCatSprite* cat = getCatAtSpot(spot))
            cat->onEnterBackground();
    }
}

void HouseLayer::onEnterForeground() {
    for (int spot = 1; spot <= SPOT_COUNT; ++spot) {
        if (HouseCatSprite* cat = getCatAtSpot(spot))
            cat->onEnterForeground();
    }
}

// The click, touch and event names resolve to handlers with empty bodies, so the room does nothing
// of its own on them.
std::function<void(engine::Ref*)> HouseLayer::onLocateClickCallback(const std::string& name) {
    using Handler = void (HouseLayer::*)(engine::Ref*);
    static const std::pair<const char*, Handler> CALLBACKS[] = {
        {"onClick", &HouseLayer::onClick},
    };
    return findCallback(this, CALLBACKS, name);
}

std::function<void(engine::Ref*, engine::ui::Widget::TouchEventType)>
HouseLayer::onLocateTouchCallback(const std::string& name) {
    using Handler = void (HouseLayer::*)(engine::Ref*, engine::ui::Widget::TouchEventType);
    static const std::pair<const char*, Handler> CALLBACKS[] = {
        {"onTouch", &HouseLayer::onTouch},
    };
    return findCallback(this, CALLBACKS, name);
}

std::function<void(engine::Ref*, int)> HouseLayer::onLocateEventCallback(const std::string& name) {
    using Handler = void (HouseLayer::*)(engine::Ref*, int);
    static const std::pair<const char*, Handler> CALLBACKS[] = {
        {"onEvent", &HouseLayer::onEvent},
    };
    return findCallback(this, CALLBACKS, name);
}

void HouseLayer::onClick(engine::Ref* sender) {
    (void)sender;
}

void HouseLayer::onTouch(engine::Ref* sender, engine::ui::Widget::TouchEventType type) {
    (void)sender;
    (void)type;
}

void HouseLayer::onEvent(engine::Ref* sender, int type) {
    (void)sender;
    (void)type;
}
