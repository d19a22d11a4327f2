/*
 * Shows the player's seeds in pages of reused entry nodes and passes the id of a chosen one to a
 * callback. init fills _items from the user data; onEnter then swaps the document's texts for
 * labels, draws the current page and sets up arrows and swipes. Page turns end in turnPage, which
 * moves _page and redraws through showPage and showItem. _selectedIndex is a slot on the visible
 * page, not an index into _items, so it has a meaning only together with _page.
 */
#include "main/SeedPopLayer.h"

#include <algorithm>
#include <cstdio>
#include <sstream>
#include <vector>

#include "engine/base/Utf8.h"
#include "engine/core/Scene.h"
#include "engine/documents/NodeReader.h"
#include "engine/draw/Label.h"
#include "engine/draw/Sprite.h"
#include "engine/ui/Text.h"

#include "Config/Config.h"
#include "common/CSUtils.h"
#include "common/CallbackTable.h"
#include "common/GestureLayer.h"
#include "common/ScreenFlow.h"
#include "kz/Audio.h"
#include "kz/GameData.h"
#include "kz/Localization.h"
#include "kz/UserData.h"
#include "main/SeedPopLayerReader.h"

namespace {

constexpr const char* TITLE_TEXT = "TitleText";
constexpr const char* NO_ITEM_TEXT = "NoItemText";
constexpr const char* PAGE_NUMBER_TEXT = "PageNumberText";
constexpr const char* GO_SHOP_BUTTON = "GoShopButton";
constexpr const char* PREVIOUS_BUTTON = "PreviousButton";
constexpr const char* NEXT_BUTTON = "NextButton";
constexpr const char* CANCEL_BUTTON = "CancelButton";
constexpr const char* GESTURE_NODE = "GestureNode";
constexpr const char* SEED_SPRITE = "SeedSprite";
constexpr const char* TEXT_LABEL = "TextLabel";
constexpr const char* HIGHLIGHT_SPRITE = "HighlightSprite";

constexpr int TEXT_SEED_TITLE = 69;
constexpr int TEXT_SEED_NO_ITEM = 71;

// Caption sizes.
constexpr float CAPTION_FONT_SIZE = 25;
constexpr float CAPTION_SMALL_FONT_SIZE = 22;
constexpr size_t CJK_SHORT_CAPTION = 6;
constexpr size_t SHORT_CAPTION = 11;
constexpr size_t MEDIUM_CAPTION = 22;
// Below this a caption is no longer read at a glance; the box then cuts it.
constexpr float MIN_CAPTION_FONT_SIZE = 12;

void setVisibleIfPresent(engine::Node* node, bool visible) {
    if (node)
        node->setVisible(visible);
}

// Splits at single spaces only, so a line break stays inside its word, and two spaces in a row
// give an empty word.
std::vector<std::string> splitAtSpaces(const std::string& text) {
    std::vector<std::string> words;
    std::string word;
    std::istringstream stream(text);
    while (std::getline(stream, word, ' '))
        words.push_back(word);
    return words;
}

// The font size of a medium caption whose long words would not fit side by side: when at
// least two neighbouring pairs are longer than a line, the shortest of them sets the size.
float mediumCaptionFontSize(const std::string& text) {
    // Sizes are bytes, and the last word carries the line break and the count: "White Morning
    // Glory" with ×3 below it gives 5, 7 and 9 in UTF-8. The pairs 12 and 16 both exceed 11, so
    // the size is 25 * 11 / 13, about 21.2, which adjustLabel cuts to 21.
    std::vector<std::string> words = splitAtSpaces(text);
    if (words.size() <= 2)
        return CAPTION_FONT_SIZE;
    std::vector<size_t> longPairs;
    for (size_t i = 0; i + 1 < words.size(); ++i) {
        size_t pair = words[i].size() + words[i + 1].size();
        if (pair > SHORT_CAPTION)
            longPairs.push_back(pair);
    }
    if (longPairs.size() < 2)
        return CAPTION_FONT_SIZE;
    size_t shortest = *std::min_element(longPairs.begin(), longPairs.end());
    return CAPTION_FONT_SIZE * SHORT_CAPTION / static_cast<float>(shortest + 1);
}

// Climbs from the sender through its parents and reads the first non-empty custom property as a
// number. Without one, or with text that is not a number, the result is 0, which onClick turns
// into slot -1, no selection.
int slotNumberOf(engine::Ref* sender) {
    auto* node = dynamic_cast<engine::Node*>(sender);
    while (node) {
        const std::string text = engine::getCustomProperty(node);
        if (!text.empty())
            return std::atoi(text.c_str());
        node = node->getParent();
    }
    return 0;
}

}  // namespace

SeedPopLayer* SeedPopLayer::load() {
    return ScreenFlow::load<SeedPopLayer, SeedPopLayerReader>(DOCUMENT);
}

bool SeedPopLayer::init() {
    if (!engine::Layer::init())
        return false;
    _items = kz::UserData::getInstance()->getSeeds();
    return true;
}

// replaceLabels has to run first, because initText and showItem look for engine::Label nodes under
// names that the document gives to engine::ui::Text nodes. Entering again keeps _page and _items
// but drops the selection.
void SeedPopLayer::onEnter() {
    engine::Layer::onEnter();
    replaceLabels();
    initText();
    setVisibleIfPresent(findDescendantByName(GO_SHOP_BUTTON), _items.empty());
    _selectedIndex = -1;
    showPage(_page);
    Pager::showArrows(findDescendantByName(NEXT_BUTTON), findDescendantByName(PREVIOUS_BUTTON),
                      getPageCount());
    setVisibleIfPresent(findDescendantByName(CANCEL_BUTTON), false);
    updatePageNumber();
    addGestureLayer();
}

std::function<void(engine::Ref*)> SeedPopLayer::onLocateClickCallback(
    const std::string& callbackName) {
    using Handler = void (SeedPopLayer::*)(engine::Ref*);
    static const std::pair<const char*, Handler> CALLBACKS[] = {
        {"close", &SeedPopLayer::close},       {"next", &SeedPopLayer::next},
        {"previous", &SeedPopLayer::previous}, {"onClick", &SeedPopLayer::onClick},
        {"onGoShop", &SeedPopLayer::onGoShop},
    };
    return findCallback(this, CALLBACKS, callbackName);
}

// Takes one off the first entry with this id, in _items alone; the user data is not written here.
// An entry that reaches 0 stays on its page with ×0, and onClick no longer reports it.
void SeedPopLayer::updateItem(int itemId) {
    if (itemId < 1)
        return;
    for (engine::Value& value : _items) {
        engine::ValueMap& entry = value.asValueMap();
        if (KZMapAt(entry, "id").asInt() == itemId) {
            entry["number"] = engine::Value(KZMapAt(entry, "number").asInt() - 1);
            break;
        }
    }
    showPage(_page);
}

void SeedPopLayer::initText() {
    if (auto* title = findDescendantByName<engine::ui::Text*>(TITLE_TEXT))
        title->setString(Localization::getText(TEXT_SEED_TITLE));
    if (auto* noItem = findDescendantByName<engine::Label*>(NO_ITEM_TEXT))
        noItem->setString(Localization::getText(TEXT_SEED_NO_ITEM));
}

void SeedPopLayer::onGoShop(engine::Ref* sender) {
    (void)sender;
    kz::Audio::getInstance()->playEffect("decision.mp3");
    ScreenFlow::open(SceneID::SHOP);
}

// Slots past the end of the list are written too, since their nodes would otherwise keep the
// previous page's entry. With six items and first at 4, end is 6: slots 0 and 1 show items 4 and
// 5, slots 2 and 3 are hidden.
void SeedPopLayer::showPage(int page) {
    const int count = static_cast<int>(_items.size());
    const int first = static_cast<int>(PAGER.indexOf(page, 0));
    const int end = std::min(first + ITEMS_PER_PAGE, count);
    for (int slot = 0; slot < ITEMS_PER_PAGE; ++slot) {
        engine::Node* node = entryNode(slot);
        if (!node)
            continue;
        const int index = first + slot;
        if (index < end)
            showItem(node, _items[static_cast<size_t>(index)].asValueMap(), slot == _selectedIndex);
        else
            showItem(node, engine::ValueMap(), false);
    }
}

void SeedPopLayer::showItem(engine::Node* node, const engine::ValueMap& entry, bool selected) {
    if (!node)
        return;
    if (entry.empty()) {
        node->setVisible(false);
        return;
    }
    const int itemId = KZMapAt(entry, "id").asInt();
    engine::ValueMap record = kz::GameData::getInstance()->getItemData(itemId);
    // An id without game data hides its slot as well, so a page can show a gap; the entry still
    // counts for paging.
    if (record.empty()) {
        node->setVisible(false);
        return;
    }
    node->setVisible(true);
    if (auto* picture = node->getChildByName<engine::Sprite*>(SEED_SPRITE)) {
        picture->setTexture("items/" + KZMapAt(record, "filename").asString() + ".png");
        picture->setScale(ITEM_PICTURE_SCALE);
    }
    if (auto* label = node->getChildByName<engine::Label*>(TEXT_LABEL)) {
        char number[16];
        std::snprintf(number, sizeof number, "%d", KZMapAt(entry, "number").asInt());
        adjustLabel(KZMapAt(record, "name").asString() + "\n×" + number, label);
    }
    setVisibleIfPresent(node->getChildByName(HIGHLIGHT_SPRITE), selected);
}

void SeedPopLayer::next(engine::Ref* sender) {
    (void)sender;
    turnPage(1);
}

void SeedPopLayer::previous(engine::Ref* sender) {
    (void)sender;
    turnPage(-1);
}

// Shared by the arrow buttons and the swipes; with one page or none it returns before the sound.
// The selection is cleared because its slot would highlight a different item on the new page.
void SeedPopLayer::turnPage(int step) {
    const int pages = getPageCount();
    if (pages <= 1)
        return;
    _page = Pager::turned(_page, step, pages);
    kz::Audio::getInstance()->playEffect("decision.mp3");
    _selectedIndex = -1;
    showPage(_page);
    updatePageNumber();
}

// The length that picks the size and line height includes the line break, the × and the digits. In
// languages 1 to 3 a name of three UTF-16 units with a count of 5 is 6 long and starts at size 25;
// a count of 10 makes it 7 and size 22. Only the other languages also move the label vertically.
void SeedPopLayer::adjustLabel(const std::string& text, engine::Label* label) {
    if (!label)
        return;
    label->setString(text);
    const size_t length = engine::utf8::utf16Length(text);
    const int language = kz::UserData::getInstance()->getLanguageCode();
    float fontSize = CAPTION_FONT_SIZE;
    if (language >= 1 && language <= 3) {
        const bool shortCaption = length <= CJK_SHORT_CAPTION;
        fontSize = shortCaption ? CAPTION_FONT_SIZE : CAPTION_SMALL_FONT_SIZE;
        label->setLineHeight(shortCaption ? 30 : 25);
    } else if (length <= SHORT_CAPTION) {
        label->setPositionY(35);
        label->setLineHeight(33);
    } else if (length <= MEDIUM_CAPTION) {
        label->setPositionY(45);
        label->setLineHeight(28);
        fontSize = mediumCaptionFontSize(text);
    } else {
        label->setPositionY(42);
        label->setLineHeight(28);
        // The size falls in proportion to the length: a caption of 30 gives 25 * 22 / 30, about
        // 18.3, cut to 18 below.
        fontSize = CAPTION_FONT_SIZE * MEDIUM_CAPTION / static_cast<float>(length);
    }
    label->setFontFile(CSUtils::getDefaultFontName());
    // Setting the size on each call also undoes any shrinking left from the item shown here
    // before. The cast drops the fraction, so shrinkToBox steps through whole sizes.
    label->setFontSize(static_cast<float>(static_cast<int>(fontSize)));
    shrinkToBox(label);
}

// Compares the caption's height without a width limit to its height at the usable width. A greater
// height means that a line wrapped, so the type gets one smaller until none does or 12 is reached;
// a size already at or below 12 stays as it is.
void SeedPopLayer::shrinkToBox(engine::Label* label) {
    const engine::Size box = label->getDimensions();
    if (box.width <= 0 || box.height <= 0)
        return;
    // The caption's own lines (name, count) as they are without a width; the document's width
    // (the label is wider by the replacement's margin) must not wrap them into more.
    const float width = box.width - CSUtils::REPLACED_LABEL_EXTRA_WIDTH;
    float size = label->getFontSize();
    for (;;) {
        label->setDimensions(0, 0);
        const float ownLines = label->getContentSize().height;
        label->setDimensions(width, 0);
        if (label->getContentSize().height <= ownLines + 0.5f || size <= MIN_CAPTION_FONT_SIZE)
            break;
        size -= 1;
        label->setFontSize(size);
    }
    // The measuring above overwrote the label's dimensions; they are put back so that the next
    // caption starts from the same box.
    label->setDimensions(box.width, box.height);
}

// Moves the highlight without redrawing the page, then reports the item. Slot number 3 becomes
// index 2; a sender without a number gives -1, which clears the highlights and reports nothing.
// Entries with a count of 0 or less can be highlighted but are not reported.
void SeedPopLayer::onClick(engine::Ref* sender) {
    kz::Audio::getInstance()->playEffect("decision.mp3");
    _selectedIndex = slotNumberOf(sender) - 1;
    for (int slot = 0; slot < ITEMS_PER_PAGE; ++slot) {
        if (engine::Node* node = entryNode(slot))
            setVisibleIfPresent(node->getChildByName(HIGHLIGHT_SPRITE), slot == _selectedIndex);
    }
    if (_selectedIndex < 0 || _selectedIndex >= ITEMS_PER_PAGE)
        return;
    const size_t index = PAGER.indexOf(_page, _selectedIndex);
    if (index >= _items.size())
        return;
    const engine::ValueMap& entry = _items[index].asValueMap();
    if (KZMapAt(entry, "number").asInt() > 0 && _selectCallback)
        _selectCallback(KZMapAt(entry, "id").asInt());
}

void SeedPopLayer::close(engine::Ref* sender) {
    (void)sender;
    if (_closeCallback)
        _closeCallback();
    kz::Audio::getInstance()->playEffect("return.mp3");
    // Removal comes last because it may destroy the pop-up, so no member is used after it.
    removeFromParent();
}

int SeedPopLayer::getPageCount() const {
    return PAGER.pageCount(_items.size());
}

void SeedPopLayer::updatePageNumber() {
    Pager::showLabel(findDescendantByName<engine::ui::Text*>(PAGE_NUMBER_TEXT), _page,
                     getPageCount());
}

engine::Node* SeedPopLayer::entryNode(int slot) const {
    return findDescendantByName("Node" + std::to_string(slot + 1));
}

void SeedPopLayer::replaceLabels() {
    for (int slot = 0; slot < ITEMS_PER_PAGE; ++slot) {
        engine::Node* node = entryNode(slot);
        if (!node)
            continue;
        if (auto* text = node->getChildByName<engine::ui::Text*>(TEXT_LABEL)) {
            engine::Label* label = CSUtils::replaceLabel(node, text, false, engine::Color4B::BLACK);
            label->setTextColor(engine::Color4B::BLACK);
            label->setLineHeight(ENTRY_LINE_HEIGHT);
        }
    }
    auto* noItem = findDescendantByName<engine::ui::Text*>(NO_ITEM_TEXT);
    if (noItem && noItem->getParent()) {
        engine::Label* label =
            CSUtils::replaceLabel(noItem->getParent(), noItem, false, engine::Color4B::BLACK);
        label->setTextColor(engine::Color4B::BLACK);
        label->setLineHeight(NO_ITEM_LINE_HEIGHT);
    }
    // Looked up again by name, because noItem may point to the node that was just replaced.
    setVisibleIfPresent(findDescendantByName(NO_ITEM_TEXT), _items.empty());
}

void SeedPopLayer::addGestureLayer() {
    engine::Node* holder = findDescendantByName(GESTURE_NODE);
    if (!holder || holder->getChildByName("GestureLayer"))
        return;
    // The name given here is what the check above looks for, so entering the pop-up again does not
    // add a second set of swipes.
    if (GestureLayer* gesture = Pager::addSwipes(
            holder, [this] { next(this); }, [this] { previous(this); }))
        gesture->setName("GestureLayer");
}
