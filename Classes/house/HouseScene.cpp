/*
 * Runs the house screen. createScene starts decoding the pictures and builds the screen from its
 * document; onEnter then lays out the header and footer and puts the HouseLayer room into the
 * scroll view. Button events come in through two tables of handler names, and a bowl dropped away
 * from its button is passed to the room as a world point. Camera mode swaps the header buttons,
 * locks scrolling and shows the photo markers until it is cancelled. The inherited _focusedCatId,
 * _focusFrame and _capturing decide what a touch, a cancel or a capture does.
 */
#include "house/HouseScene.h"

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/core/Touch.h"
#include "engine/draw/RenderTexture.h"
#include "engine/draw/Sprite.h"
#include "engine/files/FileUtils.h"
#include "engine/frames/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "engine/ui/Menu.h"
#include "engine/ui/ScrollView.h"

#include "common/CallbackTable.h"
#include "common/Display.h"
#include "common/Popup.h"
#include "common/ScreenFlow.h"
#include "house/HouseCatSprite.h"
#include "house/HouseLayer.h"
#include "house/HouseSceneReader.h"
#include "kz/Audio.h"
#include "kz/GameData.h"
#include "kz/GoogleAnalyticsTracker.h"
#include "kz/Localization.h"
#include "kz/UserData.h"
#include "zeb/ZebLayer.h"
#include "zeb/ZebLayerParts.h"
#include "zeb/Zebmanager.h"

namespace {

// Walks the document depth first and appends to the caller's list, a node's own pictures before
// its children's. A node with texture "a.png" and a child with normal "b.png" gives a.png, b.png.
// Values of another type are passed over, and duplicates and empty strings are kept.
void collectPictures(const engine::Value& node, std::vector<std::string>* pictures) {
    if (node.getType() != engine::Value::Type::MAP)
        return;
    const engine::ValueMap& options = node.asValueMap();
    for (const char* member : {"texture", "normal"}) {
        auto found = options.find(member);
        if (found != options.end() && found->second.getType() == engine::Value::Type::STRING)
            pictures->push_back(found->second.asString());
    }
    auto children = options.find("children");
    if (children != options.end() && children->second.getType() == engine::Value::Type::VECTOR) {
        for (const engine::Value& child : children->second.asValueVector())
            collectPictures(child, pictures);
    }
}

// The picture files a screen document names, read without building the screen. The loader
// keeps the parsed document for the build that follows; a document that cannot be read names
// none (the loader logs why).
std::vector<std::string> picturesOfDocument(const std::string& path) {
    std::vector<std::string> pictures;
    if (std::shared_ptr<const engine::Value> document = ScreenFlow::readDocument(path))
        collectPictures(*document, &pictures);
    return pictures;
}

}  // namespace

engine::Scene* HouseScene::createScene() {
    // The pictures decode during the first half of the fade, before the house enters.
    preloadPictures();
    return ScreenFlow::sceneOf(ScreenFlow::load<HouseScene, HouseSceneReader>(DOCUMENT));
}

void HouseScene::loadSpriteSheets() {
    engine::SpriteFrameCache* frames = engine::SpriteFrameCache::getInstance();
    for (const char* sheet : {CATS_SHEET, KITTIES_SHEET}) {
        // The sheet constants carry no extension: "house/kitties" becomes house/kitties.plist for
        // the frames and house/kitties.pvr.ccz for the texture. preloadPictures must build the
        // same texture name, or its decoding is wasted.
        const std::string name = sheet;
        frames->addSpriteFramesWithFile(name + ".plist", name + ".pvr.ccz");
    }
}

void HouseScene::preloadPictures() {
    engine::TextureCache* textures = engine::TextureCache::getInstance();
    // Also when the sheets' frames are known: a sheet let go since the last visit decodes again
    // during the fade, not in the house's first frame.
    for (const char* sheet : {CATS_SHEET, KITTIES_SHEET})
        textures->preloadImage(std::string(sheet) + ".pvr.ccz");
    // The same setting that loadRoom reads, so the pictures decoded here belong to the room shown
    // later.
    const int themeId = kz::UserData::getInstance()->getHouseThemeId();
    std::vector<std::string> pictures = picturesOfDocument(HouseLayer::documentForTheme(themeId));
    // The background is chosen by theme, so it is added to whatever pictures the room document
    // names.
    pictures.push_back(HouseLayer::themeTexture(themeId));
    // Documents can carry empty picture names, which stand for no file and are skipped.
    for (const std::string& picture : pictures) {
        if (!picture.empty())
            textures->preloadImage(picture);
    }
}

bool HouseScene::init() {
    return MenuBaseLayer::init();
}

// Can run more than once for the same screen. A room that is already there marks the set-up as
// done, so positions are not adjusted twice and no second video button or scroll listener is
// added.
void HouseScene::onEnter() {
    MenuBaseLayer::onEnter();
    if (_houseLayer)
        return;
    loadSpriteSheets();
    if (engine::Node* header = getChildByName(HEADER_NODE))
        Display::adjustPosition(header, true, 0);
    if (engine::Node* footer = getChildByName(FOOTER_NODE))
        Display::adjustPosition(footer, false, 0);

    // Only the whole-room picture is offered, in the small button's place.
    engine::Node* large = getHeaderChild(LARGE_BUTTON);
    engine::Node* small = getHeaderChild(SMALL_BUTTON);
    if (large) {
        // Stays hidden until readyToTakePhoto shows it for camera mode.
        large->setVisible(false);
        if (small)
            large->setPosition(small->getPosition());
    }
    if (small)
        small->setVisible(false);

    loadRoom();
    addVideoButton();
    scheduleUpdate();
}

// Sizes the scroll area to the room and hangs the room in it. _houseLayer may stay null when
// loading fails, which is why the other methods test it before use.
void HouseScene::loadRoom() {
    _houseLayer = HouseLayer::load(kz::UserData::getInstance()->getHouseThemeId());
    engine::ui::ScrollView* view = getScrollView();
    if (!_houseLayer || !view)
        return;
    _houseLayer->setName(ROOM_NAME);
    const engine::Size& room = _houseLayer->getContentSize();
    view->setScrollBarEnabled(false);
    view->setInnerContainerSize(room);
    // Starts with the container shifted left by half the room's width: a room 2000 wide is placed
    // at x = -1000, so its middle lies at the view's left edge.
    view->setInnerContainerPosition(engine::Vec2(-room.width * 0.5f, 0));
    view->addChild(_houseLayer);
    // Attached after the container is placed, so that the placement itself does not count as
    // scrolling.
    view->addEventListener([this](engine::Ref* sender, int type) { onScrolling(sender, type); });
}

void HouseScene::addVideoButton() {
    engine::MenuItemSprite* item = zeb::createOfferButton(
        VIDEO_BUTTON_IMAGE, [this](engine::Ref* sender) { showFeedingBoostPrompt(sender); });
    // Without an item there is no menu either; the rest of the screen works without the button.
    if (!item)
        return;
    item->setName(Zebmanager::OFFER_FEEDING_BOOST);
    // x is fixed while y follows the screen: with a visible height of 1000 the button sits at (55,
    // 850).
    item->setPosition(VIDEO_BUTTON_X, VIDEO_BUTTON_HEIGHT_SHARE *
                                          engine::Director::getInstance()->getVisibleSize().height);
    engine::Menu* menu = engine::Menu::createWithArray({item});
    menu->setName(VIDEO_MENU_NAME);
    // With the menu at the origin, the item's position counts directly in the parent's
    // coordinates.
    menu->setPosition(engine::Vec2::ZERO);
    showPopup(this, menu);
}

void HouseScene::onEnterTransitionDidFinish() {
    MenuBaseLayer::onEnterTransitionDidFinish();
    kz::GameData::getInstance()->setLastSceneID(SceneID::HOUSE);
    kz::GoogleAnalyticsTracker::sendScreen(ANALYTICS_SCREEN);
    // Checked after every entry transition, so the help comes back on later visits until the
    // tutorial is marked done.
    if (!kz::UserData::getInstance()->hasHouseTutorialDone())
        showHouseHelp();
}

// Ends the scrolling state once the view has been still long enough. After the last scroll event
// the counter goes 1, 2, 3 in three updates, and the fourth clears _scrolling, which lets
// takePhotoL work again.
void HouseScene::update(float dt) {
    MenuBaseLayer::update(dt);
    if (!_scrolling)
        return;
    if (_scrollSettleFrames < SCROLL_SETTLE_FRAMES)
        ++_scrollSettleFrames;
    else
        _scrolling = false;
}

void HouseScene::onScrolling(engine::Ref* sender, int type) {
    (void)sender;
    (void)type;
    _scrolling = true;
    // Each event starts the count over, so a view that keeps moving never settles.
    _scrollSettleFrames = 0;
}

std::function<void(engine::Ref*)> HouseScene::onLocateClickCallback(const std::string& name) {
    using Handler = void (HouseScene::*)(engine::Ref*);
    // The strings are the lookup keys for the requested names, so renaming one cuts its button off
    // from the handler. The Handler type also selects the showMenu overload that takes a sender.
    static const std::pair<const char*, Handler> CALLBACKS[] = {
        {"showMenu", &HouseScene::showMenu},         {"showFields", &HouseScene::showFields},
        {"takePhotoS", &HouseScene::takePhotoS},     {"takePhotoL", &HouseScene::takePhotoL},
        {"onThemeClick", &HouseScene::onThemeClick},
    };
    return findCallback(this, CALLBACKS, name);
}

std::function<void(engine::Ref*, engine::ui::Widget::TouchEventType)>
HouseScene::onLocateTouchCallback(const std::string& name) {
    using Handler = void (HouseScene::*)(engine::Ref*, engine::ui::Widget::TouchEventType);
    static const std::pair<const char*, Handler> CALLBACKS[] = {
        {"onFoodTouch", &HouseScene::onFoodTouch},
    };
    return findCallback(this, CALLBACKS, name);
}

void HouseScene::showMenu(engine::Ref* sender) {
    (void)sender;
    kz::Audio::getInstance()->playEffect("decision.mp3");
    // Calls the inherited overload without arguments, which the using declaration in the header
    // keeps visible beside this one.
    showMenu();
}

void HouseScene::showFields(engine::Ref* sender) {
    (void)sender;
    kz::Audio::getInstance()->playEffect("decision.mp3");
    ScreenFlow::open(SceneID::MAIN);
}

void HouseScene::onThemeClick(engine::Ref* sender) {
    (void)sender;
    kz::Audio::getInstance()->playEffect("decision.mp3");
    ScreenFlow::open(SceneID::HOUSE_THEME);
}

void HouseScene::takePhotoS(engine::Ref* sender) {
    (void)sender;
}

void HouseScene::showFeedingBoostPrompt(engine::Ref* sender) {
    (void)sender;
    ZebLayer* prompt = ZebLayer::create();
    if (!prompt)
        return;
    prompt->inittxt(
        Localization::getScreenText(Localization::ScreenText::VIDEO_FEED_PROMPT).c_str(),
        Zebmanager::OFFER_FEEDING_BOOST, VIDEO_PROMPT_TEXT_SIZE);
    showPopup(this, prompt);
}

engine::Vec2 HouseScene::foodButtonPosition(engine::Ref* sender) const {
    auto* button = dynamic_cast<engine::Node*>(sender);
    // A sender that is not a node gives the origin.
    return button ? button->getPosition() : engine::Vec2::ZERO;
}

// Follows one drag of the food bowl. The sprite is created on the first touch and reused
// afterwards, hidden between drags; if it cannot be created, the later events of the drag do
// nothing.
void HouseScene::onFoodTouch(engine::Ref* sender, engine::ui::Widget::TouchEventType type) {
    const engine::Vec2 home = foodButtonPosition(sender);
    const engine::Vec2 offset(BOWL_OFFSET_X, BOWL_OFFSET_Y);
    switch (type) {
        case engine::ui::Widget::TouchEventType::BEGAN:
            if (!_foodBowl) {
                _foodBowl = engine::Sprite::create(BOWL_IMAGE);
                if (!_foodBowl)
                    return;
                _foodBowl->setName(BOWL_NAME);
                _foodBowl->setPosition(home + offset);
                addChild(_foodBowl, BOWL_Z_ORDER);
            } else {
                _foodBowl->setVisible(true);
            }
            break;
        // The touch point is in world coordinates and is converted to this screen's before the
        // offset is added: a finger at (300, 200) in the screen puts the bowl at (220, 280).
        case engine::ui::Widget::TouchEventType::MOVED:
            if (auto* button = dynamic_cast<engine::ui::Widget*>(sender); button && _foodBowl)
                _foodBowl->setPosition(convertToNodeSpace(button->getTouchMovePosition()) + offset);
            break;
        case engine::ui::Widget::TouchEventType::ENDED:
        case engine::ui::Widget::TouchEventType::CANCELED:
            if (!_foodBowl)
                return;
            _foodBowl->setVisible(false);
            // Released away from the button: the bowl was put down in the room.
            if (type == engine::ui::Widget::TouchEventType::CANCELED && _houseLayer)
                _houseLayer->giveFood(convertToWorldSpace(_foodBowl->getPosition()));
            // Moved back only now, because giveFood takes the drop point from the bowl's own
            // position, not from the finger's.
            _foodBowl->setPosition(home);
            break;
    }
}

// Enters camera mode. cancelTakingPhoto undoes each of these switches, so one added here needs its
// counterpart there.
void HouseScene::readyToTakePhoto() {
    MenuBaseLayer::readyToTakePhoto();
    setCameraButtonVisible(true);
    setThemeButtonVisible(false);
    setFooterVisible(false);
    if (_houseLayer)
        _houseLayer->setPhotoMarkersVisible(true);
    // The focus position is worked out once in world coordinates, so the room must not scroll
    // underneath it.
    setScrollTouchEnabled(false);
    _cameraMode = true;
}

// Used in camera mode only. While a cat is focused and its frame exists, the base class handles
// the touch; otherwise the touch picks the cat under it, and a miss changes nothing.
void HouseScene::onTouchEnded(engine::Touch* touch, engine::Event* event) {
    if (!_cameraMode)
        return;
    if (_focusedCatId > 0 && _focusFrame) {
        MenuBaseLayer::onTouchEnded(touch, event);
        return;
    }
    HouseCatSprite* cat = _houseLayer ? _houseLayer->getCat(touch->getLocation()) : nullptr;
    if (!cat)
        return;
    // The spot's position lies in the room's coordinates, so the room converts it; half the cat's
    // height then moves the point up to its middle. A spot at world (400, 300) with a cat 120 high
    // gives (400, 360).
    engine::Vec2 position = _houseLayer->convertToWorldSpace(cat->getParent()->getPosition()) +
                            engine::Vec2(0, cat->getContentSize().height * 0.5f);
    onCameraFocus(cat->getCatId(), position);
    _houseLayer->onCameraFocus(cat);
}

// Takes the picture of the visible screen. The markers go first so that they are not drawn into
// it, and afterCaptured brings them back.
void HouseScene::takePhoto() {
    if (_capturing)
        return;
    if (_houseLayer)
        _houseLayer->setPhotoMarkersVisible(false);
    MenuBaseLayer::takePhoto();
    renderScreenCapture(this);
}

void HouseScene::afterCaptured(bool success, const std::string& path) {
    // Without a focused cat the markers stay as they are.
    if (_focusedCatId > 0 && _houseLayer)
        _houseLayer->setPhotoMarkersVisible(true);
    MenuBaseLayer::afterCaptured(success, path);
}

// Works in two stages: with a cat focused it drops only the focus, and without one it leaves
// camera mode. Leaving from a focused cat therefore takes two calls.
void HouseScene::cancelTakingPhoto(engine::Ref* sender) {
    if (_focusedCatId > 0) {
        // Only the focus goes; the house stays in camera mode with its close button.
        kz::Audio::getInstance()->playEffect("return.mp3");
        // Id and frame are cleared together, since onTouchEnded reads both to tell whether a cat
        // is focused; the next touch can then pick another.
        _focusedCatId = 0;
        if (_focusFrame) {
            _focusFrame->removeFromParent();
            _focusFrame = nullptr;
        }
        // Lets takePhoto and takePhotoL start again.
        _capturing = false;
        if (_houseLayer)
            _houseLayer->setPhotoMarkersVisible(true);
        return;
    }
    MenuBaseLayer::cancelTakingPhoto(sender);
    setCameraButtonVisible(false);
    setThemeButtonVisible(true);
    setFooterVisible(true);
    if (_houseLayer)
        _houseLayer->setPhotoMarkersVisible(false);
    setScrollTouchEnabled(true);
    _cameraMode = false;
}

void HouseScene::takePhotoL(engine::Ref* sender) {
    (void)sender;
    // The room test here is what lets renderLargeCapture use _houseLayer without checking it.
    if (_capturing || _scrolling || !_houseLayer)
        return;
    renderLargeCapture();
}

// Draws the whole room, including what lies outside the view, into a texture of the room's size
// and saves it as a file. The result is reported through onCaptureFileWritten, whether or not a
// save could be scheduled.
void HouseScene::renderLargeCapture() {
    _houseLayer->setPhotoMarkersVisible(false);
    kz::Audio::getInstance()->playEffect("camera.mp3");
    // Set before the work starts, so that further capture requests are refused.
    _capturing = true;
    _pollCount = 0;

    char fileName[64];
    // Named by the current second, so two captures within the same second would share a file name.
    std::snprintf(fileName, sizeof(fileName), LARGE_CAPTURE_FORMAT,
                  static_cast<long>(engine::Clock::getInstance().nowSeconds()));
    const engine::Size& room = _houseLayer->getContentSize();
    engine::RenderTexture* picture =
        engine::RenderTexture::create(static_cast<int>(room.width), static_cast<int>(room.height));

    // The room is drawn against a design as large as itself.
    engine::Director* director = engine::Director::getInstance();
    // Held as a copy, because the director's own value is replaced on the next line and the old
    // one is needed to restore it.
    const engine::Size design = director->getDesignResolutionSize();
    director->setDesignResolutionSize(room.width, room.height, engine::ResolutionPolicy::SHOW_ALL);

    bool scheduled = false;
    if (picture) {
        picture->begin();
        picture->visitNode(_houseLayer);
        picture->end();
        // Kept alive until the report comes, even if the screen is replaced meanwhile.
        retain();
        // The callback gives back the retain taken above and must do so last, since it still uses
        // the members before that.
        scheduled = picture->saveToFile(
            fileName, true, [this](engine::RenderTexture*, const std::string& fullPath) {
                onCaptureFileWritten(fullPath);
                _houseLayer->setPhotoMarkersVisible(true);
                release();
            });
        // No callback was scheduled to balance the retain, so it is given back here.
        if (!scheduled)
            release();
    }
    // Must run on every path, or the rest of the game would keep the room's size as its design.
    // The policy is worked out again from the device, as it was not stored.
    director->setDesignResolutionSize(design.width, design.height,
                                      Display::isiOS3p5Inch() ? engine::ResolutionPolicy::NO_BORDER
                                                              : engine::ResolutionPolicy::SHOW_ALL);
    // Also reached when the texture could not be created.
    if (!scheduled) {
        // The wait then runs out and reports the failure.
        onCaptureFileWritten(engine::FileUtils::getInstance()->getWritablePath() + fileName);
        _houseLayer->setPhotoMarkersVisible(true);
    }
}

void HouseScene::onEnterBackground(engine::EventCustom* event) {
    MenuBaseLayer::onEnterBackground(event);
    if (_houseLayer)
        _houseLayer->onEnterBackground();
}

void HouseScene::onEnterForeground(engine::EventCustom* event) {
    MenuBaseLayer::onEnterForeground(event);
    if (_houseLayer)
        _houseLayer->onEnterForeground();
}

// Acts on the large button, the one offered in camera mode.
void HouseScene::setCameraButtonVisible(bool visible) {
    if (engine::Node* button = getHeaderChild(LARGE_BUTTON))
        button->setVisible(visible);
}

void HouseScene::setThemeButtonVisible(bool visible) {
    if (engine::Node* button = getHeaderChild(THEME_BUTTON))
        button->setVisible(visible);
}

void HouseScene::setFooterVisible(bool visible) {
    if (engine::Node* footer = getChildByName(FOOTER_NODE))
        footer->setVisible(visible);
}

void HouseScene::setScrollTouchEnabled(bool enabled) {
    if (engine::ui::ScrollView* view = getScrollView())
        view->setTouchEnabled(enabled);
}

// Looked up by name on each call; callers test for null and then leave scrolling alone.
engine::ui::ScrollView* HouseScene::getScrollView() const {
    return getChildByName<engine::ui::ScrollView*>(SCROLL_VIEW);
}

// Null when either the header or the child is absent, so callers need a single test.
engine::Node* HouseScene::getHeaderChild(const std::string& name) const {
    engine::Node* header = getChildByName(HEADER_NODE);
    return header ? header->getChildByName(name) : nullptr;
}
