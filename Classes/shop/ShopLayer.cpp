/*
 * Shows the shop as pages of two ShopCell rows, with a detail box for the chosen item. init loads
 * the item table into _items, and the indexes reported by the cells refer to it. showPage builds a
 * new page node each time; under the name CURRENT_NODE it is where getCell looks for rows. A first
 * tap on an item selects it and a second opens ShopConfirmLayer, while turning the page clears the
 * selection. A purchase comes back through onItemBought, which refreshes the room slot and the
 * header after a short delay.
 */
#include "shop/ShopLayer.h"

#include "engine/actions/Actions.h"
#include "engine/base/Utf8.h"
#include "engine/core/Clock.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/draw/Label.h"
#include "engine/ui/Text.h"

#include "Config/Config.h"
#include "common/AlertLayer.h"
#include "common/CSUtils.h"
#include "common/CallbackTable.h"
#include "common/Display.h"
#include "common/ScreenFlow.h"
#include "kz/Audio.h"
#include "kz/GameData.h"
#include "kz/GoogleAnalyticsTracker.h"
#include "kz/Localization.h"
#include "kz/UserData.h"
#include "main/HeaderLayer.h"
#include "shop/ShopCell.h"
#include "shop/ShopConfirmLayer.h"

namespace {

constexpr const char* DETAIL_NODE = "DetailNode";
constexpr const char* TITLE_LABEL = "TextLabel";
// Names a ui::Text in the loaded document and, once replaceDetailLabel has run, the engine::Label
// in its place. Lookups before and after that step therefore ask for different types.
constexpr const char* DETAIL_LABEL = "DetailTextLabel";
// What the empty detail box says until an item is chosen.
constexpr const char* HINT_LABEL = "HintText";
constexpr const char* BANNER_SPRITE = "BannerSprite";
constexpr const char* CONTENT_NODE = "ContentNode";
constexpr const char* PAGE_NUMBER_TEXT = "PageNumberText";
constexpr const char* AD_BUTTON = "AdButton";
constexpr const char* PREVIOUS_NODE = "PreviousNode";

constexpr float DETAIL_ADJUSTMENT = 80;
constexpr float HEADER_ADJUSTMENT = 170;
// The cell layout of the short screens.
constexpr float SHORT_CELL_OVERLAP = 38;
constexpr float SHORT_CELL_TOP_MARGIN = 215;

constexpr int TEXT_SILVER_NAME = 0;
constexpr int TEXT_GOLD_NAME = 1;
constexpr int TYPE_ROOM = 3;

// Description fitting.
constexpr int CJK_LINE_CHARACTERS = 17;
constexpr float CJK_LINE_HEIGHT = 42;
constexpr int LINE_CHARACTERS = 38;
constexpr float LINE_HEIGHT = 40;
constexpr float DETAIL_FONT_SIZE = 28;
constexpr float DETAIL_MEDIUM_FONT_SIZE = 22.4f;
constexpr int LANGUAGE_ENGLISH = 4;

constexpr const char* SCREEN_ROOM_SOLD = "SHOP_HOUSE_1_SOLD";

}  // namespace

bool ShopLayer::init() {
    if (!engine::Layer::init())
        return false;
    // Must be filled before the first page is shown: page count, page contents and the check of a
    // tapped index all rely on it.
    _items = kz::GameData::getInstance()->getItems();
    return true;
}

void ShopLayer::onEnter() {
    engine::Layer::onEnter();
    // Comes before any selection can be made, because showItemDetail and resetSelection expect an
    // engine::Label under this name.
    replaceDetailLabel();
    // A negative index means that nothing is chosen, and then the hint fills the detail box.
    showHint(_selectedIndex < 0);
    Display::adjustPosition(getChildByName(BANNER_SPRITE), true, 0);
    Display::adjustPosition(getChildByName(DETAIL_NODE), false, DETAIL_ADJUSTMENT);
    addHeader();
    // The need-food flag overrides the stored page. onExit clears it, so it steers one visit only.
    if (kz::UserData::getInstance()->getNeedFood())
        _page = FOOD_PAGE;
    // The first page appears without a slide, so the direction passed here has no effect.
    showPage(_page, false, true);
    updateVideoAdButton();
    addGestureLayer();
}

void ShopLayer::onEnterTransitionDidFinish() {
    engine::Layer::onEnterTransitionDidFinish();
    giveFreeSeedIfNeeded();
}

void ShopLayer::onExit() {
    kz::UserData::getInstance()->setNeedFood(false);
    engine::Layer::onExit();
}

std::function<void(engine::Ref*)> ShopLayer::onLocateClickCallback(
    const std::string& callbackName) {
    using Handler = void (ShopLayer::*)(engine::Ref*);
    // The close handler is missing here because it takes a touch type; onLocateTouchCallback has
    // it.
    static const std::pair<const char*, Handler> CALLBACKS[] = {
        {"next", &ShopLayer::next},
        {"previous", &ShopLayer::previous},
        {"onVideoAdClick", &ShopLayer::onVideoAdClick},
    };
    return findCallback(this, CALLBACKS, callbackName);
}

std::function<void(engine::Ref*, engine::ui::Widget::TouchEventType)>
ShopLayer::onLocateTouchCallback(const std::string& callbackName) {
    using Handler = void (ShopLayer::*)(engine::Ref*, engine::ui::Widget::TouchEventType);
    static const std::pair<const char*, Handler> CALLBACKS[] = {
        {"close", &ShopLayer::close},
    };
    return findCallback(this, CALLBACKS, callbackName);
}

void ShopLayer::replaceDetailLabel() {
    engine::Node* detail = getChildByName(DETAIL_NODE);
    if (!detail)
        return;
    auto* text = detail->getChildByName<engine::ui::Text*>(DETAIL_LABEL);
    if (!text)
        return;
    engine::Label* label = CSUtils::replaceLabel(detail, text, false, engine::Color4B::BLACK);
    label->setTextColor(engine::Color4B::BLACK);
    label->setLineHeight(DETAIL_LINE_HEIGHT);
}

void ShopLayer::addHeader() {
    HeaderLayer* header = HeaderLayer::load();
    if (!header)
        return;
    header->setName(HEADER_NAME);
    const engine::Vec2 origin = engine::Director::getInstance()->getVisibleOrigin();
    header->setPosition(origin.x, origin.y - HEADER_DROP);
    addChild(header, HEADER_Z_ORDER);
    Display::adjustPosition(header, true, HEADER_ADJUSTMENT);
    // The shop offers no way to buy gold fish.
    if (engine::Node* charge = header->findDescendantByName(HeaderLayer::GOLD_CHARGE_BUTTON))
        charge->setVisible(false);
}

void ShopLayer::addGestureLayer() {
    // Swipes call the same handlers as the arrow buttons, so they too are ignored while a page is
    // sliding.
    Pager::addSwipes(
        this, [this] { next(this); }, [this] { previous(this); });
}

void ShopLayer::giveFreeSeedIfNeeded() {
    kz::UserData* user = kz::UserData::getInstance();
    // One match is enough to give nothing: seeds in hand, gold or silver above its limit, or
    // isSeedExist. A balance exactly at the limit still qualifies.
    if (!user->getSeeds().empty() || user->getGold() > FREE_SEED_MAX_GOLD ||
        user->getSilver() > FREE_SEED_MAX_SILVER || user->isSeedExist())
        return;
    const engine::ValueVector seeds = kz::GameData::getInstance()->getSeeds();
    if (seeds.empty())
        return;
    // Refers into the local seeds list, which has to live until the message has been built.
    const engine::ValueMap& seed = seeds.front().asValueMap();
    // The seed is added before the alert is loaded, so the player gets it even when the alert
    // can't be shown.
    user->addItemNumber(KZMapAt(seed, "id").asInt(), 1);
    AlertLayer* alert = AlertLayer::load();
    if (!alert)
        return;
    addChild(alert, ALERT_Z_ORDER);
    alert->showMessage(Localization::getFreeSeed(KZMapAt(seed, "name").asString()), false);
}

void ShopLayer::close(engine::Ref* sender, engine::ui::Widget::TouchEventType type) {
    (void)sender;
    // One touch reports several events; acting on the end alone closes the shop once, on release.
    if (type != engine::ui::Widget::TouchEventType::ENDED)
        return;
    kz::Audio::getInstance()->playEffect("return.mp3");
    ScreenFlow::openLastScene();
}

void ShopLayer::onVideoAdClick(engine::Ref* sender) {
    (void)sender;
}

// --- pages ---------------------------------------------------------------------------

int ShopLayer::getPageCount() const {
    return PAGER.pageCount(_items.size());
}

// During a slide no page carries this name: the old one has been renamed and the new one gets it
// on arrival. The result is then null, and so is that of getCell.
engine::Node* ShopLayer::getCurrentNode() const {
    engine::Node* content = getChildByName(CONTENT_NODE);
    return content ? content->getChildByName(CURRENT_NODE) : nullptr;
}

ShopCell* ShopLayer::getCell(int row) const {
    engine::Node* current = getCurrentNode();
    if (!current)
        return nullptr;
    // Rows count from 0 but cell names from 1, so row 0 is "Cell1". createCell and showPage use
    // the same rule.
    return current->getChildByName<ShopCell*>("Cell" + std::to_string(row + 1));
}

HeaderLayer* ShopLayer::getHeader() const {
    return getChildByName<HeaderLayer*>(HEADER_NAME);
}

ShopCell* ShopLayer::createCell(int row) {
    ShopCell* cell = ShopCell::load();
    if (!cell)
        return nullptr;
    const int number = row + 1;
    cell->setName("Cell" + std::to_string(number));
    // Taken from _page, so showPage has to store the new page before it builds cells. Otherwise
    // taps would report items of the page just left.
    cell->setPageIndex(_page);
    cell->setRowIndex(row);
    cell->setSelectionCallback(
        [this](int selectedRow, int index) { onItemSelected(selectedRow, index); });
    engine::Director* director = engine::Director::getInstance();
    const float height = cell->getContentSize().height;
    const float visibleHeight = director->getVisibleSize().height;
    // Rows are placed from the top of the visible area downwards, each one cell height and gap
    // lower than the last.
    float y = visibleHeight - number * (height + CELL_GAP) - CELL_TOP_MARGIN;
    // On short screens the rows overlap instead of keeping a gap. With a visible height of 960 and
    // cells 300 high, row 0 lies at 960 - 262 - 215 = 483 and row 1 at 221.
    if (Display::isiOS3p5Inch())
        y = visibleHeight - number * (height - SHORT_CELL_OVERLAP) - SHORT_CELL_TOP_MARGIN;
    cell->setPosition(director->getVisibleOrigin().x, y);
    return cell;
}

engine::Node* ShopLayer::createCellNode() {
    engine::Node* node = engine::Node::create();
    for (int row = 0; row < 2; ++row) {
        // A cell that can't be loaded leaves its row out; showPage skips it in the same way.
        if (ShopCell* cell = createCell(row))
            node->addChild(cell);
    }
    Display::adjustPosition(node, false, 0);
    return node;
}

void ShopLayer::showPage(int page, bool animate, bool fromRight) {
    _page = page;
    engine::ValueVector pageItems[2];
    const size_t first = PAGER.indexOf(page, 0);
    // Deals the page's items out to the two rows in table order, stopping early on a last page
    // that isn't full. The array has two entries, so ITEMS_PER_PAGE must not exceed twice
    // ITEMS_PER_CELL.
    for (size_t i = first; i < first + ITEMS_PER_PAGE && i < _items.size(); ++i)
        pageItems[(i - first) / ITEMS_PER_CELL].push_back(_items[i]);

    engine::Node* node = createCellNode();
    for (int row = 0; row < 2; ++row) {
        // Looked up in the new node directly, since getCell searches the page that is current and
        // this one isn't attached yet.
        ShopCell* cell = node->getChildByName<ShopCell*>("Cell" + std::to_string(row + 1));
        if (!cell)
            continue;
        // A row without items is hidden whole; showItems takes care of single empty slots.
        if (pageItems[row].empty()) {
            cell->setVisible(false);
            continue;
        }
        cell->setVisible(true);
        cell->showItems(pageItems[row]);
    }

    engine::Node* content = getChildByName(CONTENT_NODE);
    if (!content)
        return;
    engine::Node* old = content->getChildByName(CURRENT_NODE);
    // Without a slide the old page goes before the new one is named, so two pages never share
    // CURRENT_NODE.
    if (!animate) {
        if (old)
            old->removeFromParent();
        content->addChild(node);
        node->setName(CURRENT_NODE);
        updatePageNumber();
        return;
    }

    // Stays set until the last action of the slide. turnPage returns at once while it is set, so a
    // second slide can't start in the middle of the first.
    _pageAnimating = true;
    engine::Director* director = engine::Director::getInstance();
    const engine::Vec2 origin = director->getVisibleOrigin();
    const float width = director->getVisibleSize().width;
    // The speed is fixed, so wider screens take longer. Both pages use this time and cover the
    // same distance, which makes them move as one strip.
    const float seconds = width / PAGE_SLIDE_SPEED;
    // The new page starts on this side and the old one leaves by the other. From the right at a
    // width of 640, the new page starts 640 right of the origin and the old one ends 640 left of
    // it.
    const float side = fromRight ? width : -width;
    if (old) {
        // Renamed so that the page coming in is the only current one.
        old->setName(PREVIOUS_NODE);
        old->runAction(engine::Sequence::create(
            engine::MoveTo::create(seconds, engine::Vec2(origin.x - side, origin.y)),
            engine::RemoveSelf::create()));
    }
    node->setPosition(origin.x + side, origin.y);
    content->addChild(node);
    node->runAction(engine::Sequence::create(engine::MoveTo::create(seconds, origin),
                                             engine::CallFunc::create([this, node]() {
                                                 // Naming the page, updating the number and lifting
                                                 // the lock wait for the slide to end, so rows can be
                                                 // found again from the moment pages can be turned.
                                                 node->setName(CURRENT_NODE);
                                                 updatePageNumber();
                                                 _pageAnimating = false;
                                             })));
}

void ShopLayer::previous(engine::Ref* sender) {
    (void)sender;
    turnPage(-1);
}

void ShopLayer::next(engine::Ref* sender) {
    (void)sender;
    turnPage(1);
}

void ShopLayer::turnPage(int step) {
    if (_pageAnimating)
        return;
    // The selected index belongs to the page being left. The cells of the new page hide their
    // frames on entering, so index and frames agree again.
    resetSelection();
    kz::Audio::getInstance()->playEffect("decision.mp3");
    // The sign of the step sets the side the page comes from: forward from the right, back from
    // the left.
    showPage(Pager::turned(_page, step, getPageCount()), true, step > 0);
}

void ShopLayer::updatePageNumber() {
    Pager::showLabel(findDescendantByName<engine::ui::Text*>(PAGE_NUMBER_TEXT), _page,
                     getPageCount());
}

// --- selection -----------------------------------------------------------------------

void ShopLayer::onItemSelected(int row, int index) {
    kz::Audio::getInstance()->playEffect("decision.mp3");
    // A negative index is ruled out before the cast, which would turn it into a huge unsigned
    // number.
    if (index < 0 || static_cast<size_t>(index) >= _items.size())
        return;
    const engine::ValueMap& item = _items[static_cast<size_t>(index)].asValueMap();
    // The first tap on an item only selects it and shows its details. A further tap on the same
    // item goes on to the dialog.
    if (index != _selectedIndex) {
        _selectedIndex = index;
        // Stored before updateSelectedItem runs, which works out the other row from it.
        _selectedRow = row;
        showItemDetail(item);
        updateSelectedItem();
        return;
    }
    // For a room already owned, the second tap ends here without a dialog. ShopConfirmLayer makes
    // the same check again in onBuy.
    const bool ownedRoom =
        KZMapAt(item, "type").asInt() == TYPE_ROOM &&
        kz::UserData::getInstance()->getItemNumber(KZMapAt(item, "id").asInt()) > 0;
    if (!ownedRoom)
        openConfirm(item);
}

void ShopLayer::openConfirm(const engine::ValueMap& item) {
    ShopConfirmLayer* dialog = ShopConfirmLayer::load();
    if (!dialog)
        return;
    // The item has to be set before addChild, because the dialog reads it when it enters.
    dialog->setItem(item, [this](int itemId) { onItemBought(itemId); });
    addChild(dialog, CONFIRM_Z_ORDER);
}

void ShopLayer::updateSelectedItem() {
    // With two rows, 1 - row is the other one: 0 gives 1 and 1 gives 0. The tapped cell shows its
    // own frame after the selection callback returns.
    if (ShopCell* other = getCell(1 - _selectedRow))
        other->setItemsUnselected(-1);
}

void ShopLayer::resetSelection() {
    // No item has the index -1, so the next tap counts as a first tap, even on the item chosen
    // before.
    _selectedIndex = -1;
    engine::Node* detail = getChildByName(DETAIL_NODE);
    if (!detail)
        return;
    showHint(true);
    if (auto* title = detail->getChildByName<engine::ui::Text*>(TITLE_LABEL))
        title->setString("");
    if (auto* label = detail->getChildByName<engine::Label*>(DETAIL_LABEL))
        label->setString("");
}

void ShopLayer::showHint(bool shown) {
    engine::Node* detail = getChildByName(DETAIL_NODE);
    auto* hint = detail ? detail->getChildByName<engine::ui::Text*>(HINT_LABEL) : nullptr;
    if (!hint)
        return;
    hint->setString(Localization::getScreenText(Localization::ScreenText::SHOP_HINT));
    hint->setVisible(shown);
}

void ShopLayer::showItemDetail(const engine::ValueMap& item) {
    engine::Node* detail = getChildByName(DETAIL_NODE);
    if (!detail)
        return;
    showHint(false);
    if (auto* title = detail->getChildByName<engine::ui::Text*>(TITLE_LABEL))
        title->setString(Localization::getShopItemTitle(KZMapAt(item, "name").asString()));
    auto* label = detail->getChildByName<engine::Label*>(DETAIL_LABEL);
    if (!label)
        return;
    const std::string description = KZMapAt(item, "detail").asString();
    const bool gold = KZMapAt(item, "need_purchase").asBool();
    const std::string currency = Localization::getText(gold ? TEXT_GOLD_NAME : TEXT_SILVER_NAME);
    label->setString(
        Localization::getShopItemDetail(description, currency, KZMapAt(item, "price").asInt()));
    // The size is chosen from the description alone; the currency and price in the shown text
    // don't count towards its length.
    adjustLabel(description, label);
}

// Picks the font size and line height in three steps by length. With 17 characters a line, up to
// 34 keep size 28, 35 to 68 get the medium size, and 85 get 28 * 34 / 85 = 11.2, cut to 11, with a
// line height of 21.
void ShopLayer::adjustLabel(const std::string& text, engine::Label* label) {
    if (!label)
        return;
    const int language = kz::UserData::getInstance()->getLanguageCode();
    // Language codes 1 to 3 use the wide-character layout, with fewer characters to a line and
    // taller lines.
    const bool cjk = language >= 1 && language <= 3;
    const int lineCharacters = cjk ? CJK_LINE_CHARACTERS : LINE_CHARACTERS;
    const float lineHeight = cjk ? CJK_LINE_HEIGHT : LINE_HEIGHT;
    // Counts UTF-16 units, not bytes: a kana takes three bytes in UTF-8 but counts as one here. A
    // byte count would shrink such texts far too early.
    const int length = static_cast<int>(engine::utf8::utf16Length(text));
    float fontSize = DETAIL_FONT_SIZE;
    float height = lineHeight;
    if (length > 4 * lineCharacters) {
        // Shrunk so that the text still takes about two lines' worth of room.
        fontSize = DETAIL_FONT_SIZE * (2.0f * lineCharacters / length);
        height = lineHeight * 0.5f;
    } else if (length > 2 * lineCharacters) {
        // Only English also gets tighter lines here, 40 * 0.7 = 28; other languages keep their
        // full line height.
        fontSize = DETAIL_MEDIUM_FONT_SIZE;
        if (language == LANGUAGE_ENGLISH)
            height = lineHeight * 0.7f;
    }
    label->setFontFile(CSUtils::getDefaultFontName());
    // The cast drops the fraction, so the medium size of 22.4 is set as 22.
    label->setFontSize(static_cast<float>(static_cast<int>(fontSize)));
    label->setLineHeight(height);
}

// --- buying --------------------------------------------------------------------------

bool ShopLayer::isVideoAdEnabled() const {
    const long last = kz::UserData::getInstance()->getTimeForShopVideoAd();
    const long now = static_cast<long>(engine::Clock::getInstance().nowSeconds());
    // Enabled when no time is stored (0), when the stored time lies ahead of the clock, or when
    // the interval has passed. Without the middle case, a clock set back would keep the button
    // grey until it caught up.
    return last == 0 || last > now || now - last >= VIDEO_AD_INTERVAL_SECONDS;
}

void ShopLayer::updateVideoAdButton() {
    if (engine::Node* button = findDescendantByName(AD_BUTTON))
        button->setColor(isVideoAdEnabled() ? engine::Color3B::WHITE : engine::Color3B::GRAY);
}

void ShopLayer::onItemBought(int itemId) {
    // The delay runs on the shop layer, not on the dialog, which removes itself right after this
    // callback. The id is captured by value for the same reason.
    runAction(engine::Sequence::create(
        engine::DelayTime::create(BOUGHT_DELAY_SECONDS),
        engine::CallFunc::create([this, itemId]() { refreshAfterPurchase(itemId); })));
}

void ShopLayer::refreshAfterPurchase(int itemId) {
    const engine::ValueMap item = kz::GameData::getInstance()->getItemData(itemId);
    // Only an owned room changes its slot and reports a screen; an id without item data skips this
    // part.
    if (!item.empty() && KZMapAt(item, "type").asInt() == TYPE_ROOM &&
        kz::UserData::getInstance()->getItemNumber(itemId) > 0) {
        kz::GoogleAnalyticsTracker::sendScreen(SCREEN_ROOM_SOLD);
        if (ShopCell* cell = getCell(_selectedRow)) {
            // The bought slot is found by its visible frame, since the row keeps no other record
            // of it. 0 means no frame is showing, and nothing is marked.
            const int slot = cell->getCurNodeId();
            if (slot > 0)
                cell->setPurchased(slot);
        }
    }
    // Runs after every purchase, rooms or not, because money has been spent or paid out.
    if (HeaderLayer* header = getHeader()) {
        header->reloadData();
        header->updateSilver();
        header->updateGold();
    }
}
