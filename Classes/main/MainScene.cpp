/*
 * Runs the garden screen: it assembles background, header, field and footer, turns touches into
 * planting, harvesting, feeding or photographing, and pays out the harvest. The field layer's mode
 * decides what a touch means, and the touch handlers move it from normal to crop and back. A
 * harvest credits the user data at once, while the header's figures climb later, as the fish land.
 * Header and footer are null when their documents fail to load, so their users have to allow for
 * that.
 */
#include "main/MainScene.h"

#include <cstdio>
#include <memory>
#include <vector>

#include "engine/actions/Actions.h"
#include "engine/actions/Animate.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/Scene.h"
#include "engine/core/Scheduler.h"
#include "engine/core/Touch.h"
#include "engine/core/Transition.h"
#include "engine/draw/Sprite.h"
#include "engine/settings/SettingsStore.h"
#include "engine/ui/Menu.h"
#include "engine/ui/Widget.h"

#include "Config/Config.h"
#include "common/Display.h"
#include "common/Popup.h"
#include "common/ScreenFlow.h"
#include "kz/Audio.h"
#include "kz/GameData.h"
#include "kz/GoogleAnalyticsTracker.h"
#include "kz/Localization.h"
#include "kz/UserData.h"
#include "main/BackgroundLayer.h"
#include "main/FieldDetailLayer.h"
#include "main/FieldLayer.h"
#include "main/FieldSprite.h"
#include "main/FishSprite.h"
#include "main/HeaderLayer.h"
#include "setting/DataTransferLockLayer.h"
#include "zeb/ZebLayer.h"
#include "zeb/ZebLayer2.h"
#include "zeb/ZebLayerParts.h"
#include "zeb/Zebmanager.h"

// Pop-ups are found again by these names: the footer buttons use them to tell open from closed,
// and onEnterBackground removes the detail and login bonus pop-ups by them. Whoever adds such a
// layer has to give it the matching name.
const char* const LAYER_NAME_SEED_POP = "SeedPopayer";
const char* const LAYER_NAME_FOOD_POP = "FoodPopLayer";
const char* const LAYER_NAME_WATERING_CAN = "WateringCanLayer";
const char* const LAYER_NAME_DETAIL_POP = "DetailPop";
const char* const LAYER_NAME_LOGIN_BONUS = "LoginBonusPop";

namespace {

constexpr const char* ROOT_DOCUMENT = "main/MainScene.csb";
constexpr const char* FOOTER_DOCUMENT = "main/FooterLayer.csb";
constexpr const char* NEWS_BUTTON = "NewsButton";
constexpr const char* NEWS_MARK = "NewSprite";
constexpr const char* EVENT_ITEM = "EventItemSprite";
constexpr const char* FAN = "FanSprite";
constexpr const char* HOUSE_BUTTON = "HouseButton";
constexpr const char* NEW_MARK_PICTURE = "common/new.png";
constexpr float NEW_MARK_RISE = 8;
constexpr int NEWS_Z_ORDER = 3;
constexpr int EVENT_ITEM_Z_ORDER = 3;

// The video buttons stand at the right edge, below the header, one above the other.
constexpr float VIDEO_BUTTON_RIGHT_INSET = 70;
// A share of the visible height: in a view 1000 high the food button stands at 850 and the one
// below it at 720.
constexpr float VIDEO_BUTTON_HEIGHT_SHARE = 0.85f;
constexpr float VIDEO_BUTTON_STEP = 130;

// The fish start scattered around the plot.
constexpr float FISH_SCATTER_X = 60;
constexpr float FISH_SCATTER_Y = 40;
// Before heading for the header they rise a little, sideways either way.
constexpr float FISH_RISE_X = 150;
constexpr float FISH_RISE_Y = 100;
constexpr float FISH_FADE_SECONDS = 0.2f;
constexpr unsigned int FISH_ANIMATION_LOOPS = 100;
constexpr float FISH_FLIGHT_WAIT = 0.5f;

// Below this many silver one fish carries it all; from the top value on, five fish do.
constexpr int SILVER_PER_FISH = 200;
constexpr int FIVE_FISH_SILVER = 1200;
constexpr int MAX_SILVER_FISH = 5;

// Draws side and distance separately, so a range of 60 gives offsets from -60 to 60.
float signedScatter(float range) {
    const float sign = engine::Random::uniformInt(0, 1) == 0 ? 1.0f : -1.0f;
    return sign * engine::Random::uniformFloat(0, range);
}

// Accepts a null root, so a header or footer that failed to load simply has no widgets.
engine::ui::Widget* findWidget(engine::Node* root, const std::string& name) {
    return root ? root->findDescendantByName<engine::ui::Widget*>(name) : nullptr;
}

// True for a button's finished touch, which is answered with the decision sound.
bool pressed(engine::ui::Widget::TouchEventType type) {
    if (type != engine::ui::Widget::TouchEventType::ENDED)
        return false;
    kz::Audio::getInstance()->playEffect("decision.mp3");
    return true;
}

// A picture button whose pressed look is the picture a little larger; null when it is missing.
float travelSeconds(const engine::Vec2& from, const engine::Vec2& to) {
    // Dividing by a fixed speed makes near and far fish move at the same pace; only the duration
    // differs.
    return from.distance(to) / MainScene::FISH_SPEED;
}

}  // namespace

engine::Scene* MainScene::createScene() {
    // The watering can's drops fall in the scene's physics world.
    return ScreenFlow::sceneOf(MainScene::create(), true);
}

// --- initialisation ------------------------------------------------------------------------

bool MainScene::init() {
    if (!MenuBaseLayer::init())
        return false;
    rootNode = ScreenFlow::loadDocument(ROOT_DOCUMENT);
    if (rootNode) {
        addChild(rootNode, ROOT_Z_ORDER);
        Display::adjustPosition(rootNode, false, 0);
        backgroundLayer = BackgroundLayer::create();
        rootNode->addChild(backgroundLayer);
    }
    loadHeader();
    loadFooter();

    fieldLayer = FieldLayer::create();
    addChild(fieldLayer, FIELD_Z_ORDER);
    Display::adjustPosition(fieldLayer, false, FIELD_ADJUSTMENT);
    fieldLayer->setCropCallback(
        [this](int plotIndex, int catId) { onCatCropped(plotIndex, catId); });

    // Comes after loadHeader and loadFooter, because the widgets are looked up inside the nodes
    // those two create.
    bindButtons();
    bindNewsButton();
    addVideoButtons();
    return true;
}

void MainScene::loadHeader() {
    headerLayer = HeaderLayer::load();
    if (!headerLayer)
        return;
    addChild(headerLayer, HEADER_Z_ORDER);
    Display::adjustPosition(headerLayer, true, 0);
}

void MainScene::loadFooter() {
    footerNode = ScreenFlow::loadDocument(FOOTER_DOCUMENT);
    if (!footerNode)
        return;
    addChild(footerNode, FOOTER_Z_ORDER);
    Display::adjustPosition(footerNode, false, 0);
    // The mark on the house button is for players who have not done the house tutorial yet; it is
    // decided once, when the footer is built.
    if (kz::UserData::getInstance()->hasHouseTutorialDone())
        return;
    engine::ui::Widget* house = findWidget(footerNode, HOUSE_BUTTON);
    engine::Sprite* mark = house ? engine::Sprite::create(NEW_MARK_PICTURE) : nullptr;
    if (mark) {
        const engine::Size& size = house->getContentSize();
        // Centred over the button's top edge: on a button of 100 by 80 the mark stands at (50,
        // 88).
        mark->setPosition(size.width / 2, size.height + NEW_MARK_RISE);
        house->addChild(mark);
    }
}

void MainScene::bindButtons() {
    using Type = engine::ui::Widget::TouchEventType;
    using Handler = void (MainScene::*)(engine::Ref*, Type);
    struct Binding {
        engine::Node* root;
        const char* name;
        Handler handler;
    };
    const Binding bindings[] = {
        {headerLayer, HeaderLayer::GOLD_CHARGE_BUTTON, &MainScene::chargeGold},
        {footerNode, "MenuButton", &MainScene::showMenu},
        {footerNode, "PlantButton", &MainScene::onPlant},
        {footerNode, "WaterButton", &MainScene::onWater},
        {footerNode, HOUSE_BUTTON, &MainScene::showHouse},
    };
    // One pass serves both documents. A widget that is absent is skipped, and the others still get
    // their listeners.
    for (const Binding& binding : bindings) {
        engine::ui::Widget* widget = findWidget(binding.root, binding.name);
        if (!widget)
            continue;
        // Copied into the listener by value, as the table is a local that is gone by the time a
        // touch arrives.
        Handler handler = binding.handler;
        widget->addTouchEventListener(
            [this, handler](engine::Ref* sender, Type type) { (this->*handler)(sender, type); });
    }
}

void MainScene::bindNewsButton() {
    engine::ui::Widget* news = findWidget(rootNode, NEWS_BUTTON);
    if (!news)
        return;
    Display::adjustPosition(news, true, FIELD_ADJUSTMENT);
    news->addClickEventListener([this](engine::Ref* sender) { showNews(sender); });
    if (engine::Node* mark = news->getChildByName(NEWS_MARK))
        mark->setVisible(false);
}

void MainScene::addVideoButtons() {
    engine::Director* director = engine::Director::getInstance();
    const engine::Vec2 origin = director->getVisibleOrigin();
    const engine::Size visible = director->getVisibleSize();
    const float x = origin.x + visible.width - VIDEO_BUTTON_RIGHT_INSET;
    const float y = origin.y + visible.height * VIDEO_BUTTON_HEIGHT_SHARE;
    std::vector<engine::MenuItem*> items;
    if (auto* food = zeb::createOfferButton(VIDEO_FOOD_BUTTON_IMAGE, [this](engine::Ref* sender) {
            showFoodVideoPrompt(sender);
        })) {
        food->setName(Zebmanager::OFFER_FOOD);
        food->setPosition(x, y);
        items.push_back(food);
    }
    // Keeps its lower place even when the food button could not be made.
    if (auto* cxx = zeb::createOfferButton(CXX_BUTTON_IMAGE,
                                           [this](engine::Ref* sender) { callCxx(sender); })) {
        cxx->setName(CXX_COMMAND);
        cxx->setPosition(x, y - VIDEO_BUTTON_STEP);
        items.push_back(cxx);
    }
    if (items.empty())
        return;
    engine::Menu* menu = engine::Menu::createWithArray(items);
    menu->setName(VIDEO_MENU_NAME);
    // The items were placed from the visible origin, so the menu itself has to sit at zero or it
    // would shift them.
    menu->setPosition(engine::Vec2::ZERO);
    showPopup(this, menu);
}

// --- entering and leaving ------------------------------------------------------------------

void MainScene::onEnter() {
    MenuBaseLayer::onEnter();
    engine::EventDispatcher* dispatcher = getEventDispatcher();
    // chargeGold hands this same event name to its prompt; the gold is credited when the event
    // comes back.
    dispatcher->addCustomEventListener(VIDEO_GOLD_EVENT,
                                       [this](engine::EventCustom* event) { ZebAD01(event); });

    if (engine::ui::Widget* news = findWidget(rootNode, NEWS_BUTTON)) {
        news->setVisible(true);
        news->setLocalZOrder(NEWS_Z_ORDER);
    }
    if (engine::Node* item = rootNode ? rootNode->getChildByName(EVENT_ITEM) : nullptr) {
        item->setLocalZOrder(EVENT_ITEM_Z_ORDER);
        updateEventItem(false);
    }
    if (backgroundLayer)
        backgroundLayer->updateBackground();

    // The listener is kept so that onExit can remove exactly this one. It repeats the bonus check
    // whenever the event comes, beside the check made after the transition.
    dateListener = dispatcher->addCustomEventListener(
        kz::DateLayer::EVENT_DATE_GOT, [this](engine::EventCustom*) { checkLoginBonus(); });

    kz::UserData* user = kz::UserData::getInstance();
    if (!user->getDataTransferId().empty() && !user->getDataTransferCode().empty()) {
        // A transfer to another device is pending: the lock covers the garden.
        showDataTranferring();
        // The restore state is neither read nor reset on this path, so its message waits for a
        // later entry with no transfer pending.
        return;
    }
    showRestoreResult();
}

void MainScene::showRestoreResult() {
    kz::UserData* user = kz::UserData::getInstance();
    // Each result clears the stored state before its alert, so it is announced once and not again
    // on the next entry. Other states change nothing.
    switch (user->getDataRestoreState()) {
        case kz::UserData::RESTORE_STATE_DONE:
            user->setDataRestoreState(kz::UserData::RESTORE_STATE_NONE);
            showAlert(Localization::getText(TEXT_RESTORE_DONE));
            // Brings the music in line with the silence setting now held in the user data.
            if (user->isSilence())
                kz::Audio::getInstance()->stopBgm();
            else
                kz::Audio::getInstance()->playBgm("bgm_all.mp3", true);
            break;
        case kz::UserData::RESTORE_STATE_CANCELLED:
            user->setDataRestoreState(kz::UserData::RESTORE_STATE_NONE);
            showAlert(Localization::getText(TEXT_RESTORE_CANCELLED));
            break;
        default:
            break;
    }
}

void MainScene::onEnterTransitionDidFinish() {
    MenuBaseLayer::onEnterTransitionDidFinish();
    kz::GameData::getInstance()->setLastSceneID(SceneID::MAIN);
    kz::GoogleAnalyticsTracker::sendScreen("MAIN");
    // Before the tutorial is done the field help comes first, and onFirstFieldHelpDone makes the
    // bonus check instead, so the two do not open together.
    if (kz::UserData::getInstance()->hasTutorialDone())
        checkLoginBonus();
    else
        showFieldHelp();
}

void MainScene::onFirstFieldHelpDone() {
    checkLoginBonus();
}

void MainScene::onExit() {
    engine::EventDispatcher* dispatcher = getEventDispatcher();
    // Drops the listeners by event name. One left behind would join the one added by the next
    // onEnter, and a single video would then pay twice.
    dispatcher->removeCustomEventListeners(VIDEO_GOLD_EVENT);
    if (dateListener) {
        dispatcher->removeEventListener(dateListener);
        dateListener = nullptr;
    }
    // Leaving the scene needs the same clearing up as going to the background, so it is reused
    // with a null event; code added to that method must not rely on the event.
    onEnterBackground(nullptr);
    MenuBaseLayer::onExit();
}

void MainScene::onEnterBackground(engine::EventCustom* event) {
    MenuBaseLayer::onEnterBackground(event);
    // These pop-ups are discarded, not paused: coming back to the foreground does not reopen them.
    removeChildByName(LAYER_NAME_DETAIL_POP);
    removeChildByName(LAYER_NAME_LOGIN_BONUS);
    closeWateringCan();
    if (fieldLayer)
        fieldLayer->onEnterBackground();
}

void MainScene::onEnterForeground(engine::EventCustom* event) {
    MenuBaseLayer::onEnterForeground(event);
    if (fieldLayer)
        fieldLayer->onEnterForeground();
    updateEventItem(false);
}

void MainScene::updateEventItem(bool play) {
    engine::Node* item = rootNode ? rootNode->getChildByName(EVENT_ITEM) : nullptr;
    if (!item)
        return;
    engine::Node* fan = item->getChildByName(FAN);
    // Playing is only asked for while the fan event runs, and it is over.
    if (!play || !kz::GameData::isIn2017FanEvent()) {
        item->setVisible(false);
        if (fan)
            fan->stopAllActions();
    }
}

void MainScene::showDataTranferring() {
    DataTransferLockLayer* lock = DataTransferLockLayer::load();
    if (!lock)
        return;
    showPopup(this, lock);
    Display::adjustPosition(lock, false, 0);
}

// --- header refreshes -------------------------------------------------------------------------

void MainScene::ZebAD01(engine::EventCustom*) {
    // The gold is stored before the header is looked at, so the reward counts even with no header
    // to show it. Every dispatch of the event pays once.
    kz::UserData::getInstance()->addGold(VIDEO_GOLD_REWARD);
    if (!headerLayer)
        return;
    headerLayer->reloadData();
    headerLayer->updateGold();
}

void MainScene::onLoginBonusGot(int) {
    if (!headerLayer)
        return;
    // The kind is ignored: both figures are reloaded and set directly, without a climb.
    headerLayer->reloadData();
    headerLayer->updateSilver();
    headerLayer->updateGold();
}

void MainScene::onReviewGot() {
    if (!headerLayer)
        return;
    headerLayer->reloadData();
    headerLayer->updateGold();
}

// --- touches -----------------------------------------------------------------------------

bool MainScene::isPhotoMode() const {
    return fieldLayer && fieldLayer->getMode() == FIELD_MODE_PHOTO;
}

bool MainScene::onTouchBegan(engine::Touch* touch, engine::Event*) {
    const engine::Vec2 point = touch->getLocation();
    if (isPhotoMode())
        onCameraTouchBegan(point);
    else if (fieldLayer)
        onFieldTouchBegan(fieldLayer->getField(point));
    // Claiming the touch even outside every plot is what brings the later move and end calls, and
    // endCropStroke depends on the end call.
    return true;
}

void MainScene::onTouchMoved(engine::Touch* touch, engine::Event*) {
    const engine::Vec2 point = touch->getLocation();
    if (isPhotoMode())
        onCameraTouchMoved(point);
    else if (fieldLayer)
        onFieldTouchMoved(fieldLayer->getField(point));
}

void MainScene::onTouchEnded(engine::Touch* touch, engine::Event*) {
    const engine::Vec2 point = touch->getLocation();
    // The camera takes the lift only when a cat is already in focus and has its frame. Otherwise
    // it goes on to the field, where a tap on a plot with a cat sets the focus.
    if (isPhotoMode() && getFocusedCatId() > 0 && getFocusFrame())
        onCameraTouchEnded(point);
    else if (fieldLayer)
        onFieldTouchEnded(fieldLayer->getField(point));
}

void MainScene::onTouchCancelled(engine::Touch*, engine::Event*) {
    // A stroke the system takes away ends like one that is lifted.
    endCropStroke();
}

// Returns true only when a stroke was really running. onFieldTouchEnded uses this to swallow the
// lift, so that the plot just harvested does not also react to it as a tap.
bool MainScene::endCropStroke() {
    if (!fieldLayer || fieldLayer->getMode() != FIELD_MODE_CROP)
        return false;
    fieldLayer->setMode(FIELD_MODE_NORMAL);
    return true;
}

void MainScene::playCatVoice() {
    kz::Audio::getInstance()->playEffect(engine::Random::uniformInt(0, 1) == 0 ? "cat1.mp3"
                                                                               : "cat2.mp3");
}

void MainScene::onFieldTouchBegan(FieldSprite* plot) {
    if (!plot)
        return;
    // The mode is read once, so the decisions below rest on the mode at the time of the touch,
    // even though the harvest branch changes it.
    const FieldMode mode = fieldLayer->getMode();
    const bool withFriend = kz::UserData::getInstance()->hasFriend(plot->getTag());
    if (withFriend && mode == FIELD_MODE_FOOD)
        return;
    // A phase above 2 is a grown cat. With a friend on the plot the touch offers food; without one
    // it starts a harvest, unless that plot is already being cropped.
    if (plot->getPhase() > 2 && mode == FIELD_MODE_NORMAL) {
        if (withFriend) {
            kz::Audio::getInstance()->playEffect("decision.mp3");
            showFoods();
            // Marks the plot whose friend the chosen food goes to.
            plot->setPlantMarkVisible(true);
        } else if (!plot->isCropping()) {
            playCatVoice();
            // From now on onFieldTouchMoved harvests each further grown plot the finger crosses,
            // until endCropStroke sets the mode back.
            fieldLayer->setMode(FIELD_MODE_CROP);
            // The id is read before crop() starts, so the payout is for the cat that stood there
            // when the finger arrived.
            const int catId = plot->getCatId();
            plot->crop();
            onCatCroppingBegan(plot, catId);
        }
        return;
    }
    // With a seed chosen, touching plants at once; the same test in onFieldTouchMoved lets one
    // drag plant several plots.
    if (selectedSeedId >= 1 && mode == FIELD_MODE_PLANT)
        onSeedPlanted(plot);
}

void MainScene::onFieldTouchMoved(FieldSprite* plot) {
    if (!plot)
        return;
    const FieldMode mode = fieldLayer->getMode();
    if (mode == FIELD_MODE_CROP) {
        // The finger reports many moves over one plot; isCropping() keeps them from paying the
        // same cat again. Plots with a friend are passed over.
        if (plot->getPhase() > 2 && !kz::UserData::getInstance()->hasFriend(plot->getTag()) &&
            !plot->isCropping()) {
            playCatVoice();
            const int catId = plot->getCatId();
            plot->crop();
            onCatCroppingBegan(plot, catId);
        }
        return;
    }
    if (selectedSeedId >= 1 && mode == FIELD_MODE_PLANT)
        onSeedPlanted(plot);
}

void MainScene::onFieldTouchEnded(FieldSprite* plot) {
    // Lifted anywhere, even outside every plot, the finger ends the cropping stroke.
    if (endCropStroke() || !plot)
        return;
    const FieldMode mode = fieldLayer->getMode();
    // Tapping an empty plot again, before a seed is chosen, closes the pop-up it opened.
    const bool choosingSeed = mode == FIELD_MODE_PLANT && selectedSeedId < 1;
    if (plot->getSeedId() <= 0 && (mode == FIELD_MODE_NORMAL || choosingSeed)) {
        // Goes through the plant button's own handler, so the tap has the same sound and the same
        // open-or-close behaviour as the button.
        onPlant(nullptr, engine::ui::Widget::TouchEventType::ENDED);
        return;
    }
    if (mode == FIELD_MODE_PHOTO)
        onCameraFocus(plot);
    if (mode != FIELD_MODE_NORMAL)
        return;
    // A grown cat was handled when the touch began.
    if (plot->getPhase() > 2)
        return;
    kz::Audio::getInstance()->playEffect("decision.mp3");
    openFieldDetail(plot);
}

void MainScene::openFieldDetail(FieldSprite* plot) {
    FieldDetailLayer* detail = FieldDetailLayer::load();
    if (!detail)
        return;
    detail->setName(LAYER_NAME_DETAIL_POP);
    detail->setField(plot);
    showPopup(this, detail);
}

// --- buttons -----------------------------------------------------------------------------

void MainScene::onPlant(engine::Ref*, engine::ui::Widget::TouchEventType type) {
    if (!pressed(type))
        return;
    // The footer tools exclude one another: the other two are closed first, then this button
    // toggles its own pop-up. onWater follows the same pattern.
    closeWateringCan();
    closeFoodPop();
    if (getChildByName(LAYER_NAME_SEED_POP))
        closeSeedPop();
    else
        openSeedPop();
}

void MainScene::onWater(engine::Ref*, engine::ui::Widget::TouchEventType type) {
    if (!pressed(type))
        return;
    closeSeedPop();
    closeFoodPop();
    if (getChildByName(LAYER_NAME_WATERING_CAN))
        closeWateringCan();
    else
        openWateringCan();
}

void MainScene::showMenu(engine::Ref*, engine::ui::Widget::TouchEventType type) {
    if (!pressed(type))
        return;
    closeWateringCan();
    closeSeedPop();
    closeFoodPop();
    MenuBaseLayer::showMenu();
}

void MainScene::showHouse(engine::Ref*, engine::ui::Widget::TouchEventType type) {
    if (!pressed(type))
        return;
    closeSeedPop();
    closeFoodPop();
    closeWateringCan();
    ScreenFlow::open(SceneID::HOUSE);
}

void MainScene::chargeGold(engine::Ref*, engine::ui::Widget::TouchEventType type) {
    if (!pressed(type))
        return;
    ZebLayer* prompt = ZebLayer::create();
    if (!prompt)
        return;
    // No gold is added here. The prompt only receives the event name, and ZebAD01 pays when that
    // event is dispatched.
    prompt->inittxt(
        Localization::getScreenText(Localization::ScreenText::VIDEO_GOLD_PROMPT).c_str(),
        VIDEO_GOLD_EVENT, VIDEO_GOLD_MESSAGE_SIZE);
    showPopup(this, prompt);
}

void MainScene::showFoodVideoPrompt(engine::Ref*) {
    kz::Audio::getInstance()->playEffect("decision.mp3");
    ZebLayer* prompt = ZebLayer::create();
    if (!prompt)
        return;
    prompt->inittxt(
        Localization::getScreenText(Localization::ScreenText::VIDEO_FOOD_PROMPT).c_str(),
        Zebmanager::OFFER_FOOD, VIDEO_FOOD_MESSAGE_SIZE);
    showPopup(this, prompt);
}

void MainScene::callCxx(engine::Ref*) {
    Zebmanager::getInstance()->ZebManagerCallJni(CXX_COMMAND, false);
}

void MainScene::showNews(engine::Ref*) {
    kz::Audio::getInstance()->playEffect("decision.mp3");
    if (ZebLayer2* notice = ZebLayer2::create())
        showPopup(this, notice);
}

// --- camera mode -------------------------------------------------------------------------

void MainScene::readyToTakePhoto() {
    // Already in camera mode, so the base set-up is not run a second time.
    if (isPhotoMode())
        return;
    MenuBaseLayer::readyToTakePhoto();
    if (headerLayer)
        headerLayer->setVisible(false);
    if (footerNode)
        footerNode->setVisible(false);
    fieldLayer->setMode(FIELD_MODE_PHOTO);
}

void MainScene::onCameraFocus(FieldSprite* plot) {
    // An id below 1 means that no cat is there to focus on.
    if (!plot || plot->getCatId() < 1)
        return;
    const engine::Vec2 position = fieldLayer->convertToWorldSpace(plot->getPosition());
    // The camera part works with a world position, while the plot's own is relative to the field
    // layer, which init has shifted.
    CameraLayer::onCameraFocus(plot->getCatId(), position);
    fieldLayer->onCameraFocus(plot);
}

void MainScene::takePhoto() {
    if (isCapturing())
        return;
    // The markers have to be gone before the capture is rendered, or they would be in the picture.
    // afterCaptured shows them again whether or not the capture succeeded.
    fieldLayer->setPhotoMarkersVisible(false);
    MenuBaseLayer::takePhoto();
    renderScreenCapture(this);
}

void MainScene::afterCaptured(bool success, const std::string& path) {
    MenuBaseLayer::afterCaptured(success, path);
    fieldLayer->setPhotoMarkersVisible(true);
}

void MainScene::cancelTakingPhoto(engine::Ref* sender) {
    MenuBaseLayer::cancelTakingPhoto(sender);
    if (headerLayer)
        headerLayer->setVisible(true);
    if (footerNode)
        footerNode->setVisible(true);
    // Undoes readyToTakePhoto: until the mode is normal again, touches would still go to the
    // camera.
    fieldLayer->setMode(FIELD_MODE_NORMAL);
}

// --- the harvest ---------------------------------------------------------------------------

int MainScene::silverFishCount(int silver) {
    if (silver < SILVER_PER_FISH)
        return 1;
    // Whole division: 399 silver sends 1 fish, 400 sends 2 and 1000 sends 5. The limit of 1200
    // keeps the result from passing five.
    if (silver < FIVE_FISH_SILVER)
        return silver / SILVER_PER_FISH;
    return MAX_SILVER_FISH;
}

// For 500 silver there are 2 fish with 500 / 2 + 1 = 251 each, 502 in all. The surplus of 2 never
// shows, because climbSilver stops at the balance.
int MainScene::silverFishAmount(int silver) {
    // The extra one makes sure the last fish brings the counter to the balance.
    return silver / silverFishCount(silver) + 1;
}

// Pays for one cat and sends the fish. The credit is stored here, at the start of the crop, and
// the fish are only its display: losing one costs the player nothing.
void MainScene::onCatCroppingBegan(FieldSprite* plot, int catId) {
    if (!plot)
        return;
    engine::ValueMap cat = kz::GameData::getInstance()->getCatData(catId);
    // An unknown cat ends here: nothing is paid, and neither the stored field nor the crop count
    // changes.
    if (cat.empty())
        return;
    int lo = KZMapAt(cat, "crop_min").asInt();
    int hi = KZMapAt(cat, "crop_max").asInt();
    // Limits in the wrong order still give a valid range: a minimum of 30 with a maximum of 20
    // becomes 20 to 21.
    if (lo > hi) {
        lo = hi;
        hi = hi + 1;
    }
    const int silver = engine::Random::uniformInt(lo, hi);
    const int rare = KZMapAt(cat, "rare").asInt();
    // The chance is twice the cat's rarity in percent: a rarity of 3 wins on rolls 1 to 6, and a
    // rarity of 0 never wins.
    const int gold = engine::Random::uniformInt(1, 100) <= 2 * rare ? HARVEST_GOLD : 0;

    // The reward and the plot's reset, which lands at the next turn, are one commit: the
    // group ends in a task queued behind the reset's.
    auto crop = std::make_shared<engine::SettingsStore::Batch>();
    kz::UserData* user = kz::UserData::getInstance();
    user->addSilver(silver);
    if (gold > 0)
        user->addGold(gold);
    user->resetFieldData(plot->getTag());
    user->addCatCropNumber(catId);
    // The queued task holds a share of the batch, so the group outlives this method. The lambda
    // has to be mutable because it resets its own captured pointer.
    engine::performInMainThread([crop]() mutable { crop.reset(); });

    // Only the balances are reloaded, so the shown figures stay behind and leave the fish
    // something to count up. This has to happen before the first fish lands, since the climb stops
    // at the balance last read; waiting and fading alone take a fish at least 0.8 seconds, with
    // travel on top.
    runAction(engine::Sequence::create(engine::DelayTime::create(HEADER_RELOAD_DELAY),
                                       engine::CallFunc::create([this, catId] {
                                           if (headerLayer)
                                               headerLayer->reloadData();
                                           if (catId == FAN_EVENT_CAT_ID)
                                               updateEventItem(true);
                                       }),
                                       nullptr));

    const int fishCount = silverFishCount(silver);
    const int amount = silverFishAmount(silver);
    for (int i = 0; i < fishCount; ++i) {
        if (FishSprite* fish = createFish(plot, false, amount))
            showFishAnimation(fish);
    }
    // The gold fish comes on top of the silver ones and carries the whole gold amount alone.
    if (gold > 0) {
        if (FishSprite* fish = createFish(plot, true, gold))
            showFishAnimation(fish);
    }
}

// Makes a fish near the plot and adds it to this scene, still invisible. showFishAnimation relies
// on that, because it asks the fish for its parent. Null when the frame is missing; the harvest
// then just shows one fish less.
FishSprite* MainScene::createFish(FieldSprite* plot, bool gold, int amount) {
    FishSprite* fish = FishSprite::createWithSpriteFrameName(gold ? FishSprite::GOLD_FRAME
                                                                  : FishSprite::SILVER_FRAME);
    if (!fish)
        return nullptr;
    fish->setIsGold(gold);
    fish->setAmount(amount);
    engine::Vec2 start = fieldLayer->convertToWorldSpace(plot->getPosition());
    start.x += signedScatter(FISH_SCATTER_X);
    start.y += signedScatter(FISH_SCATTER_Y);
    // Plot and fish have different parents, so the position goes through world space, where the
    // scatter of up to 60 across and 40 up or down is added.
    fish->setPosition(convertToNodeSpace(start));
    fish->setOpacity(0);
    addChild(fish, FISH_Z_ORDER);
    return fish;
}

void MainScene::showFishAnimation(FishSprite* fish) {
    if (!fish)
        return;
    const bool gold = fish->getIsGold();
    // Between 0.1 and 0.3 seconds, drawn for each fish, so that they do not all move as one.
    const float delay = 0.1f + 0.2f * engine::Random::random01();

    // Appearing: fades in while it flaps.
    engine::FiniteTimeAction* appear = engine::FadeIn::create(FISH_FADE_SECONDS);
    engine::AnimationCache* animations = engine::AnimationCache::getInstance();
    const char* flap = gold ? "CROP_GOLD" : "CROP_SILVER";
    // Flapping is optional: when the animation is not in the cache, the fish only fades in and
    // still flies.
    if (animations->hasAnimation(flap)) {
        appear = engine::Spawn::create(
            appear,
            engine::Repeat::create(engine::Animate::create(animations->getAnimation(flap)),
                                   FISH_ANIMATION_LOOPS),
            nullptr);
    }
    // Runs beside the flight below as a second action. The flapping need not finish its 100 loops,
    // since RemoveSelf at the end of the flight takes the fish away.
    fish->runAction(engine::Sequence::create(engine::DelayTime::create(delay), appear, nullptr));

    // Flying: up a little, then to the counter, where the figure climbs.
    const engine::Vec2 start = fish->getParent()->convertToWorldSpace(fish->getPosition());
    const engine::Vec2 rise(signedScatter(FISH_RISE_X),
                            engine::Random::uniformFloat(0, FISH_RISE_Y));
    // Both points are kept in world space, where the header gives its positions and the distances
    // are measured; they are turned into the parent's space only for the moves.
    const engine::Vec2 p1 = start + rise;
    engine::Vec2 p2 =
        headerLayer ? (gold ? headerLayer->getGoldPosition() : headerLayer->getSilverPosition())
                    : p1;
    p2.y += FISH_TARGET_RISE;
    engine::Node* parent = fish->getParent();
    const int amount = fish->getAmount();
    // The order matters: the figure climbs only after the fish has arrived and faded, and the
    // removal comes last. With a delay of 0.2 the fish sets off 0.7 seconds after this call.
    fish->runAction(engine::Sequence::create(
        engine::DelayTime::create(delay + FISH_FLIGHT_WAIT),
        engine::MoveTo::create(travelSeconds(start, p1), parent->convertToNodeSpace(p1)),
        engine::MoveTo::create(travelSeconds(p1, p2), parent->convertToNodeSpace(p2)),
        engine::FadeOut::create(FISH_FADE_SECONDS), engine::CallFunc::create([this, gold, amount] {
            if (!headerLayer)
                return;
            if (gold)
                headerLayer->climbGold(amount);
            else
                headerLayer->climbSilver(amount);
        }),
        engine::RemoveSelf::create(), nullptr));
}

// Called by the field layer through the callback set in init. It only reports the crop, for
// example as "CROPPED_CAT_7"; the payment was made in onCatCroppingBegan, so nothing may be
// credited here again.
void MainScene::onCatCropped(int, int catId) {
    char action[32];
    std::snprintf(action, sizeof(action), "CROPPED_CAT_%d", catId);
    kz::GoogleAnalyticsTracker::sendEvent("Event2", action,
                                          kz::UserData::getInstance()->getUserId());
}
