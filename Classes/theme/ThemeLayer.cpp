/*
 * Pages through the themes and turns a banner tap into a stored choice and a scene change. init()
 * takes the theme records, onEnter() sets up the pager and adds the page holding the theme in use,
 * and showPage() slides from one page to another. A tap goes from the page to onBannerClick(),
 * through the confirm dialog to onThemeChanged(), and on to changeScene(). Two flags guard this
 * path: _pageAnimating during a slide and _leaving once a scene change is due.
 */
#include "theme/ThemeLayer.h"

#include "engine/actions/Actions.h"
#include "engine/core/Director.h"
#include "engine/frames/SpriteFrameCache.h"
#include "engine/ui/Text.h"

#include "Config/Config.h"
#include "common/CallbackTable.h"
#include "common/Display.h"
#include "common/ScreenFlow.h"
#include "kz/Audio.h"
#include "kz/GameData.h"
#include "kz/GoogleAnalyticsTracker.h"
#include "kz/UserData.h"
#include "theme/ThemeCell.h"
#include "theme/ThemeConfirmLayer.h"
#include "theme/ThemeContentLayer.h"

namespace {

constexpr const char* BANNER_SPRITE = "BannerSprite";
constexpr const char* CLOSE_BUTTON = "CloseButton";
constexpr const char* PAGE_NUMBER_TEXT = "PageNumberText";
constexpr const char* NEXT_BUTTON = "NextButton";
constexpr const char* PREVIOUS_BUTTON = "PreviousButton";
// The page sliding out, no longer the current one.
constexpr const char* LEAVING_CONTENT_NAME = "previous";
// Any frame of the banner sheet tells whether it is loaded.
constexpr const char* SHEET_PROBE_FRAME = "banner_bg0.png";

}  // namespace

bool ThemeLayer::init() {
    if (!engine::Layer::init())
        return false;
    _items = kz::GameData::getInstance()->getThemes();
    loadBannerSheet();  // made with the scene: its pixels decode during the fade
    return true;
}

void ThemeLayer::loadBannerSheet() {
    engine::SpriteFrameCache* frames = engine::SpriteFrameCache::getInstance();
    if (!frames->getSpriteFrameByName(SHEET_PROBE_FRAME) ||
        frames->isSpriteFramesWithFileLoaded(BANNER_SHEET))
        frames->addSpriteFramesDecodedOnUse(BANNER_SHEET, BANNER_SHEET_TEXTURE);
}

void ThemeLayer::onEnter() {
    engine::Layer::onEnter();
    Display::adjustPosition(getChildByName(BANNER_SPRITE), true, 0);
    Display::adjustPosition(getChildByName(CLOSE_BUTTON), false, 0);
    Display::adjustPosition(getChildByName(PAGE_NUMBER_TEXT), false, 0);
    // Pages are added at the default z-order 0, so these nodes stay above them, also during a
    // slide.
    for (const char* name : {BANNER_SPRITE, CLOSE_BUTTON, NEXT_BUTTON, PREVIOUS_BUTTON}) {
        if (engine::Node* node = getChildByName(name))
            node->setLocalZOrder(TOP_Z_ORDER);
    }
    // Must come before initPage(), which needs the page size to turn a theme's position into a
    // page.
    _pager = Pager(Display::isiOS3p5Inch() ? PER_PAGE_SHORT : PER_PAGE);
    initPage();
    loadBannerSheet();

    if (ThemeContentLayer* content = loadContent()) {
        content->setName(CURRENT_NAME);
        addChild(content);
        Display::adjustPosition(content, true, CONTENT_ADJUSTMENT);
        fillPage(content, _page);
    }
    updatePageNumber();

    // A swipe runs the same code as the arrow buttons; the layer passed as sender is ignored.
    Pager::addSwipes(
        this, [this] { next(this); }, [this] { previous(this); }, GESTURE_Z_ORDER);
}

void ThemeLayer::onEnterTransitionDidFinish() {
    engine::Layer::onEnterTransitionDidFinish();
    kz::GoogleAnalyticsTracker::sendScreen(screenName());
}

std::function<void(engine::Ref*)> ThemeLayer::onLocateClickCallback(
    const std::string& callbackName) {
    using Handler = void (ThemeLayer::*)(engine::Ref*);
    static const std::pair<const char*, Handler> CALLBACKS[] = {
        {"previous", &ThemeLayer::previous},
        {"next", &ThemeLayer::next},
        {"close", &ThemeLayer::close},
    };
    return findCallback(this, CALLBACKS, callbackName);
}

void ThemeLayer::initPage() {
    const int order =
        kz::GameData::getInstance()->getThemeOrder(kz::UserData::getInstance()->getThemeId());
    _page = _pager.pageOf(order);
}

ThemeContentLayer* ThemeLayer::loadContent() {
    ThemeContentLayer* content = ThemeContentLayer::load();
    // The page reports only a slot; onBannerClick() works out the theme from it and _page.
    if (content)
        content->setCallback([this](int slot) { onBannerClick(slot); });
    return content;
}

ThemeContentLayer* ThemeLayer::getCurrentContent() const {
    return getChildByName<ThemeContentLayer*>(CURRENT_NAME);
}

// Gives every cell a record or an empty map, so that nothing from an earlier filling stays. On
// short screens the pager holds three, so slot 3 is blank even when more themes follow.
void ThemeLayer::fillPage(ThemeContentLayer* content, int page) const {
    if (!content)
        return;
    for (int slot = 0; slot < ThemeContentLayer::CELL_COUNT; ++slot) {
        const size_t index = _pager.indexOf(page, slot);
        const bool shown = slot < _pager.perPage() && index < _items.size();
        content->showFrame(shown ? _items[index].asValueMap() : engine::ValueMap(), slot);
    }
}

// --- pages ---------------------------------------------------------------------------

int ThemeLayer::getLastPage() const {
    // Pages count from 0: three pages give 2.
    return _pager.pageCount(_items.size()) - 1;
}

void ThemeLayer::updatePageNumber() {
    Pager::showLabel(getChildByName<engine::ui::Text*>(PAGE_NUMBER_TEXT), _page, getLastPage() + 1);
}

void ThemeLayer::updateArrowButtons() {
    Pager::showArrowsAtEnds(getChildByName(NEXT_BUTTON), getChildByName(PREVIOUS_BUTTON), _page,
                            getLastPage() + 1);
}

void ThemeLayer::previous(engine::Ref* sender) {
    (void)sender;
    turnPage(-1);
}

void ThemeLayer::next(engine::Ref* sender) {
    (void)sender;
    turnPage(1);
}

void ThemeLayer::turnPage(int step) {
    const int last = getLastPage();
    // With a single page there is nothing to turn to, so neither sound nor slide starts.
    if (last == 0)
        return;
    kz::Audio::getInstance()->playEffect("decision.mp3");
    showPage(Pager::turned(_page, step, last + 1));
}

// Brings in the target page from one side while the old one leaves by the other. Names mark the
// roles: the old page gives up CURRENT_NAME at once and the new one takes it on arrival, so
// getCurrentContent() returns null in between. _page changes as the slide starts, but banner taps
// stay blocked until it ends.
void ThemeLayer::showPage(int target) {
    if (_pageAnimating)
        return;
    _pageAnimating = true;

    engine::Director* director = engine::Director::getInstance();
    const engine::Vec2 origin = director->getVisibleOrigin();
    const float width = director->getVisibleSize().width;
    // Going from page 2 to page 1, the new page starts one width to the left and the old one
    // leaves to the right.
    const bool fromLeft = target < _page;
    // Distance over speed: a visible width of 1000 takes 0.5 seconds at 2000 a second.
    const float seconds = width / PAGE_SLIDE_SPEED;

    ThemeContentLayer* incoming = loadContent();
    engine::Node* old = getChildByName(CURRENT_NAME);
    // With no old page whose place it can take, the new one slides to the visible origin.
    const engine::Vec2 destination = old ? old->getPosition() : origin;
    if (incoming) {
        incoming->setPosition(fromLeft ? origin.x - width : origin.x + width, origin.y);
        addChild(incoming);
        Display::adjustPosition(incoming, true, SLIDING_CONTENT_ADJUSTMENT);
    }
    if (old) {
        old->setName(LEAVING_CONTENT_NAME);
        const float x = fromLeft ? origin.x + width : origin.x - width;
        old->runAction(engine::Sequence::create(
            engine::MoveTo::create(seconds, engine::Vec2(x, old->getPositionY())),
            engine::RemoveSelf::create()));
    }
    if (incoming) {
        fillPage(incoming, target);
        incoming->runAction(engine::Sequence::create(engine::MoveTo::create(seconds, destination),
                                                     engine::CallFunc::create([this, incoming]() {
                                                         // The action runs on the incoming page itself, so
                                                         // the captured pointer still holds here.
                                                         incoming->setName(CURRENT_NAME);
                                                         incoming->setCallback([this](int slot) {
                                                             onBannerClick(slot);
                                                         });
                                                         _pageAnimating = false;
                                                     })));
    } else {
        // No slide will end to clear the flag; left set, it would block later page turns and taps.
        _pageAnimating = false;
    }
    _page = target;
    updatePageNumber();
}

// --- choosing ------------------------------------------------------------------------

int ThemeLayer::themeIdInUse() const {
    return kz::UserData::getInstance()->getThemeId();
}

// A theme may be chosen when the number stored for its friend reaches need_number: with 10 needed,
// 9 is refused and 10 passes. A negative friend_id marks a present theme, which must also be
// visible to the user.
bool ThemeLayer::canChoose(const engine::ValueMap& record) const {
    kz::UserData* user = kz::UserData::getInstance();
    const int friendId = KZMapAt(record, "friend_id").asInt();
    if (friendId < 0 && !user->isPresentFieldThemeVisible(KZMapAt(record, "id").asInt()))
        return false;
    // A present theme reads the count stored under its negative friend id, normally none.
    return user->getFriendNumber(friendId) >= KZMapAt(record, "need_number").asInt();
}

void ThemeLayer::onBannerClick(int slot) {
    // A negative slot comes from a cell whose custom data holds no usable number.
    if (_pageAnimating || slot < 0)
        return;
    const size_t index = _pager.indexOf(_page, slot);
    if (index >= _items.size())
        return;
    const engine::ValueMap& record = _items[index].asValueMap();
    if (KZMapAt(record, "id").asInt() == themeIdInUse() || !canChoose(record))
        return;
    kz::Audio::getInstance()->playEffect("decision.mp3");
    ThemeConfirmLayer* dialog = ThemeConfirmLayer::load();
    if (!dialog)
        return;
    dialog->setData(record);
    dialog->setCallback([this](int themeId) { onThemeChanged(themeId); });
    // Added last, because the dialog reads its record on entering.
    addChild(dialog, CONFIRM_Z_ORDER);
}

// Stores the choice first, so that the cells are refilled with the new theme already in the user
// data. During a slide there is no current page, and fillPage() then does nothing.
void ThemeLayer::onThemeChanged(int themeId) {
    changeTheme(themeId);
    fillPage(getCurrentContent(), _page);
    changeScene();
}

void ThemeLayer::changeTheme(int themeId) {
    kz::UserData::getInstance()->setThemeId(themeId);
}

void ThemeLayer::changeScene() {
    if (_leaving)
        return;
    // Set now, not when the delay is over: a second yes in the meantime changes the stored
    // choice but does not replace the scene twice.
    _leaving = true;
    runAction(engine::Sequence::create(engine::DelayTime::create(CHANGE_DELAY_SECONDS),
                                       engine::CallFunc::create([this]() { openChangedScene(); })));
}

void ThemeLayer::openChangedScene() {
    ScreenFlow::open(SceneID::MAIN);
}

void ThemeLayer::close(engine::Ref* sender) {
    (void)sender;
    // Once a change is due, going back would start a second change of scene.
    if (_leaving)
        return;
    kz::Audio::getInstance()->playEffect("return.mp3");
    ScreenFlow::openLastScene();
}
