/*
 * Fills the detail card of the cat selected in the user data and opens the kitten card on top of
 * it. onEnter() reads the selected id and fill() joins the cat's fixed data with the player's own:
 * photo, harvest count and level. The document's buttons reach showKitty() and close() through the
 * two callback tables, which match the names written in the document. Nothing is cached here:
 * showKitty() reads the selected id again when it is tapped.
 */
#include "ecology/CatDetailLayer.h"

#include <cstdio>

#include "engine/draw/Label.h"
#include "engine/draw/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

#include "Config/Config.h"
#include "common/CSUtils.h"
#include "common/CallbackTable.h"
#include "common/Display.h"
#include "common/Popup.h"
#include "common/ScreenFlow.h"
#include "ecology/KittyDetailLayer.h"
#include "ecology/KittyDetailLayerReader.h"
#include "kz/Audio.h"
#include "kz/GameData.h"
#include "kz/Localization.h"
#include "kz/UserData.h"

namespace {

constexpr const char* BANNER_SPRITE = "BannerSprite";
constexpr const char* CLOSE_BUTTON = "CloseButton";
constexpr const char* TITLE_LABEL = "TitleLabel";
constexpr const char* RARE_NODE = "RareNode";
constexpr const char* RARE_TITLE = "RareTitle";
constexpr const char* CAT_SPRITE = "CatSprite";
constexpr const char* PERSONALITY_TITLE = "PersonalityTitleLabel";
constexpr const char* PERSONALITY_LABEL = "PersonalityLabel";
constexpr const char* GROWTH_TITLE = "GrowthTitleLabel";
constexpr const char* GROWTH_LABEL = "GrowthLabel";
constexpr const char* NUMBER_TITLE = "NumberTitleLabel";
constexpr const char* NUMBER_LABEL = "NumberLabel";
constexpr const char* KITTY_BUTTON = "KittyButton";
constexpr const char* KITTY_SPRITE = "KittySprite";

constexpr int TEXT_RARITY = 64;
constexpr int TEXT_PERSONALITY = 65;
constexpr int TEXT_GROWTH = 66;
constexpr int TEXT_HARVEST = 67;
constexpr int LANGUAGE_ENGLISH = 4;

using TouchType = engine::ui::Widget::TouchEventType;

// Searches all descendants, not just direct children. A null root, a missing name or a node that
// is not a Text is skipped silently, so a changed document loses a text but does not crash.
void setText(engine::Node* root, const char* name, const std::string& text) {
    if (auto* label =
            dynamic_cast<engine::ui::Text*>(root ? root->findDescendantByName(name) : nullptr))
        label->setString(text);
}

}  // namespace

void CatDetailLayer::onEnter() {
    engine::Layer::onEnter();
    const int catId = kz::UserData::getInstance()->getSelectedEcologyCatId();
    // Id 0 stands for no selection; the card then keeps what its document holds.
    if (catId == 0)
        return;
    fill(catId);
}

std::function<void(engine::Ref*)> CatDetailLayer::onLocateClickCallback(
    const std::string& callbackName) {
    using Handler = void (CatDetailLayer::*)(engine::Ref*);
    static const std::pair<const char*, Handler> CALLBACKS[] = {
        {"showKitty", &CatDetailLayer::showKitty},
    };
    return findCallback(this, CALLBACKS, callbackName);
}

std::function<void(engine::Ref*, TouchType)> CatDetailLayer::onLocateTouchCallback(
    const std::string& callbackName) {
    using Handler = void (CatDetailLayer::*)(engine::Ref*, engine::ui::Widget::TouchEventType);
    static const std::pair<const char*, Handler> CALLBACKS[] = {
        {"close", &CatDetailLayer::close},
    };
    return findCallback(this, CALLBACKS, callbackName);
}

void CatDetailLayer::fill(int catId) {
    // An unknown cat gives an empty map, and the card is left untouched.
    const engine::ValueMap cat = kz::GameData::getInstance()->getCatData(catId);
    if (cat.empty())
        return;
    kz::UserData* user = kz::UserData::getInstance();

    if (Display::isiOS3p5Inch()) {
        if (engine::Node* banner = getChildByName(BANNER_SPRITE))
            banner->setVisible(false);
    }
    Display::adjustPosition(getChildByName(CLOSE_BUTTON), false, 0);

    const std::string name = KZMapAt(cat, "name").asString();
    if (auto* title = getChildByName<engine::ui::Text*>(TITLE_LABEL)) {
        title->setString(name);
        // Shrinks the font in proportion to the excess length. If the limit were 20, a 25-byte
        // name at size 40 would get 40 x 20 / 25 = 32. size() counts bytes, not characters, and
        // other languages keep their size.
        if (user->getLanguageCode() == LANGUAGE_ENGLISH && name.size() > TITLE_MAX_BYTES)
            title->setFontSize(title->getFontSize() * TITLE_MAX_BYTES / name.size());
    }

    if (engine::Node* rare = getChildByName(RARE_NODE)) {
        setText(rare, RARE_TITLE, Localization::getText(TEXT_RARITY));
        const int stars = KZMapAt(cat, "rare").asInt();
        // Counts down from the highest star and hides those above the cat's rarity: if MAX_RARE
        // were 5, a rarity of 3 would hide 5 and 4. Stars are only hidden, never shown again, so
        // this relies on the document starting with them visible.
        for (int number = MAX_RARE; number > stars && number > 0; --number) {
            if (engine::Node* star = rare->getChildByName("RareSprite" + std::to_string(number)))
                star->setVisible(false);
        }
    }

    if (auto* picture = getChildByName<engine::Sprite*>(CAT_SPRITE)) {
        const std::string photo = user->getPhotoName(catId);
        // The player's own photo wins; an empty name falls back to the cat's stock picture under
        // cats/.
        picture->setTexture(photo.empty()
                                ? "cats/" + KZMapAt(cat, "no_picture_filename").asString() + ".png"
                                : photo);
    }

    setText(this, PERSONALITY_TITLE, Localization::getText(TEXT_PERSONALITY));
    if (auto* text = getChildByName<engine::ui::Text*>(PERSONALITY_LABEL)) {
        // From here on the personality text goes through the label handed back, not through the
        // document's Text, so colour, line height and string are set on it.
        engine::Label* label = CSUtils::replaceLabel(this, text, false, engine::Color4B::BLACK);
        label->setTextColor(engine::Color4B::BLACK);
        label->setLineHeight(LINE_HEIGHT);
        label->setString(KZMapAt(cat, "character").asString());
    }
    setText(this, GROWTH_TITLE, Localization::getText(TEXT_GROWTH));
    setText(this, GROWTH_LABEL, KZMapAt(cat, "growth").asString());
    setText(this, NUMBER_TITLE, Localization::getText(TEXT_HARVEST));
    setText(this, NUMBER_LABEL, std::to_string(user->getCatCropNumber(catId)));

    engine::Node* kittyButton = getChildByName(KITTY_BUTTON);
    if (!kittyButton)
        return;
    const engine::ValueMap kitty = kz::GameData::getInstance()->getKittyData(catId);
    // The kitten button stays only for a cat at level 2 or above that also has kitten data; either
    // condition failing hides it.
    if (user->getCatLevel(catId) <= 1 || kitty.empty()) {
        kittyButton->setVisible(false);
        return;
    }
    // The frame name is built from the kitten's data: a filename of "3" would give
    // husen_coneko3.png.
    if (auto* balloon = kittyButton->getChildByName<engine::Sprite*>(KITTY_SPRITE))
        balloon->setSpriteFrame("husen_coneko" + KZMapAt(kitty, "filename").asString() + ".png");
}

KittyDetailLayer* CatDetailLayer::getKittyLayer() const {
    return getChildByName<KittyDetailLayer*>(KITTY_LAYER_NAME);
}

void CatDetailLayer::showKitty(engine::Ref* sender) {
    (void)sender;
    const int catId = kz::UserData::getInstance()->getSelectedEcologyCatId();
    // A card that is already open is found by its name, so a second tap does not stack another
    // one.
    if (catId <= 0 || getKittyLayer())
        return;
    kz::Audio::getInstance()->playEffect("decision.mp3");
    KittyDetailLayer* card =
        ScreenFlow::load<KittyDetailLayer, KittyDetailLayerReader>(KittyDetailLayer::DOCUMENT);
    if (!card)
        return;
    // getKittyLayer() finds the card by this name; without it the check above would never see an
    // open card.
    card->setName(KITTY_LAYER_NAME);
    showPopup(this, card);
    // Filled only after it has been added to this layer.
    card->showCat(catId);
}

void CatDetailLayer::close(engine::Ref* sender, TouchType type) {
    (void)sender;
    // A touch reports several phases; acting on ENDED alone plays the sound and starts the fade
    // once per tap, and not when the touch is cancelled.
    if (type != TouchType::ENDED)
        return;
    kz::Audio::getInstance()->playEffect("return.mp3");
    ScreenFlow::open(SceneID::CATS);
}
