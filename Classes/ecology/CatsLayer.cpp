/*
 * Runs the paged cat list. init copies the cats table into _items, onEnter opens the page of the
 * selected cat, and later turns, by button or swipe, go through turnPage to showPage, which
 * redraws the four slots. Harvest counts in UserData decide both what a slot shows and whether a
 * tap opens it. The selected cat id, also in UserData, carries the choice to the detail screen and
 * back.
 */
#include "ecology/CatsLayer.h"

#include "engine/draw/Sprite.h"
#include "engine/ui/Text.h"

#include "Config/Config.h"
#include "common/CallbackTable.h"
#include "common/Display.h"
#include "common/ScreenFlow.h"
#include "kz/Audio.h"
#include "kz/GameData.h"
#include "kz/Localization.h"
#include "kz/UserData.h"

namespace {

constexpr const char* BANNER_SPRITE = "BannerSprite";
constexpr const char* CLOSE_BUTTON = "CloseButton";
constexpr const char* PAGE_NUMBER_TEXT = "PageNumberText";
constexpr const char* CAT_SPRITE = "CatSprite";
constexpr const char* TOP_TEXT_LABEL = "TopTextLabel";
constexpr int TEXT_UNKNOWN = 7;

using TouchType = engine::ui::Widget::TouchEventType;

// Each backslash in the table text becomes one line break, so a name written as a\b shows on two
// lines.
std::string withLineBreaks(std::string text) {
    for (char& c : text) {
        if (c == '\\')
            c = '\n';
    }
    return text;
}

}  // namespace

bool CatsLayer::init() {
    if (!engine::Layer::init())
        return false;
    _items = kz::GameData::getInstance()->getCats();
    return true;
}

void CatsLayer::onEnter() {
    engine::Layer::onEnter();
    Display::adjustPosition(getChildByName(BANNER_SPRITE), true, 0);
    Display::adjustPosition(getChildByName(CLOSE_BUTTON), false, 0);
    // showDetail stored this id, so coming back from a detail page opens the list where that cat
    // stands.
    const int order = kz::GameData::getInstance()->getCatOrder(
        kz::UserData::getInstance()->getSelectedEcologyCatId());
    showPage(PAGER.pageOf(order));
    addGestureLayer();
}

std::function<void(engine::Ref*)> CatsLayer::onLocateClickCallback(const std::string&) {
    return nullptr;
}

std::function<void(engine::Ref*, TouchType)> CatsLayer::onLocateTouchCallback(
    const std::string& callbackName) {
    using Handler = void (CatsLayer::*)(engine::Ref*, TouchType);
    static const std::pair<const char*, Handler> CALLBACKS[] = {
        {"showDetail", &CatsLayer::showDetail},
        {"previous", &CatsLayer::previous},
        {"next", &CatsLayer::next},
        {"close", &CatsLayer::close},
    };
    return findCallback(this, CALLBACKS, callbackName);
}

void CatsLayer::addGestureLayer() {
    // Swipes pass ENDED because previous and next ignore the other touch phases.
    Pager::addSwipes(
        this, [this] { next(this, TouchType::ENDED); },
        [this] { previous(this, TouchType::ENDED); });
}

int CatsLayer::getPageCount() const {
    return PAGER.pageCount(_items.size());
}

engine::Node* CatsLayer::getSlotNode(int slot) const {
    return getChildByName("Node" + std::to_string(slot + 1));
}

void CatsLayer::showPage(int page) {
    // Must be set before the loop, since showFrame reads _page to find the cat of its slot.
    _page = page;
    for (int slot = 0; slot < CATS_PER_PAGE; ++slot)
        showFrame(slot);
    Pager::showLabel(getChildByName<engine::ui::Text*>(PAGE_NUMBER_TEXT), _page, getPageCount());
}

void CatsLayer::showFrame(int slot) {
    engine::Node* node = getSlotNode(slot);
    if (!node)
        return;
    const size_t index = PAGER.indexOf(_page, slot);
    // The last page may be only partly filled: its spare slots are hidden, and shown again once
    // another page fills them.
    if (index >= _items.size()) {
        node->setVisible(false);
        return;
    }
    node->setVisible(true);
    // Slot nodes are reused from page to page, so the silhouette of the earlier cat has to go
    // first; otherwise it would lie over a harvested one.
    if (engine::Node* old = node->getChildByName(SILHOUETTE_NAME))
        old->removeFromParent();

    const engine::ValueMap& cat = _items[index].asValueMap();
    const std::string file = "cats/" + KZMapAt(cat, "no_picture_filename").asString() + ".png";
    auto* sprite = node->getChildByName<engine::Sprite*>(CAT_SPRITE);
    if (sprite) {
        sprite->setScale(CAT_SCALE);
        sprite->setTexture(file);
    }
    auto* label = node->getChildByName<engine::ui::Text*>(TOP_TEXT_LABEL);
    const int id = KZMapAt(cat, "id").asInt();
    if (kz::UserData::getInstance()->getCatCropNumber(id) < 1) {
        if (sprite) {
            // The silhouette is a second sprite of the same picture, tinted black and laid over
            // the first with the same anchor, position and scale. At 200 of 255 it lets a little
            // of the cat show through.
            if (engine::Sprite* black = engine::Sprite::create(file)) {
                black->setName(SILHOUETTE_NAME);
                black->setAnchorPoint(sprite->getAnchorPoint());
                black->setPosition(sprite->getPosition());
                black->setScale(sprite->getScaleX(), sprite->getScaleY());
                black->setColor(engine::Color3B::BLACK);
                black->setOpacity(SILHOUETTE_OPACITY);
                node->addChild(black);
            }
        }
        if (label)
            label->setString(Localization::getText(TEXT_UNKNOWN));
        return;
    }
    if (label)
        label->setString(withLineBreaks(KZMapAt(cat, "name2").asString()));
}

void CatsLayer::turnPage(int step) {
    kz::Audio::getInstance()->playEffect("decision.mp3");
    showPage(Pager::turned(_page, step, getPageCount()));
}

void CatsLayer::previous(engine::Ref* sender, TouchType type) {
    (void)sender;
    if (type == TouchType::ENDED)
        turnPage(-1);
}

void CatsLayer::next(engine::Ref* sender, TouchType type) {
    (void)sender;
    if (type == TouchType::ENDED)
        turnPage(1);
}

void CatsLayer::showDetail(engine::Ref* sender, TouchType type) {
    if (type != TouchType::ENDED)
        return;
    auto* button = dynamic_cast<engine::ui::Widget*>(sender);
    if (!button)
        return;
    // Buttons number their slots from 1. An empty or non-numeric property gives 0, which the range
    // check rejects along with anything above 4.
    const int slot = std::atoi(button->getCustomProperty().c_str());
    if (slot < 1 || slot > CATS_PER_PAGE)
        return;
    const size_t index = PAGER.indexOf(_page, slot - 1);
    if (index >= _items.size())
        return;
    const int id = KZMapAt(_items[index].asValueMap(), "id").asInt();
    kz::UserData* user = kz::UserData::getInstance();
    // A cat never harvested stays closed: the tap does nothing and plays no sound.
    if (user->getCatCropNumber(id) < 1)
        return;
    user->setSelectedEcologyCatId(id);
    kz::Audio::getInstance()->playEffect("decision.mp3");
    ScreenFlow::open(SceneID::CAT_DETAIL);
}

void CatsLayer::close(engine::Ref* sender, TouchType type) {
    (void)sender;
    if (type != TouchType::ENDED)
        return;
    kz::Audio::getInstance()->playEffect("return.mp3");
    // The next entry then looks up id 0 instead of the last cat viewed.
    kz::UserData::getInstance()->setSelectedEcologyCatId(0);
    ScreenFlow::openLastScene();
}
