/*
 * Shows the kitten's card and closes it on a tap. Entering swaps the document's detail text for a
 * label, showCat fills in picture, name and personality, and onClick removes the card after a
 * short delay. _closable links the last two: taps are ignored until showCat has run, and again
 * after the first accepted tap.
 */
#include "ecology/KittyDetailLayer.h"

#include "engine/actions/Actions.h"
#include "engine/core/Director.h"
#include "engine/draw/Label.h"
#include "engine/draw/Sprite.h"
#include "engine/ui/Text.h"

#include "Config/Config.h"
#include "common/CSUtils.h"
#include "common/CallbackTable.h"
#include "kz/Audio.h"
#include "kz/GameData.h"
#include "kz/UserData.h"

namespace {

constexpr const char* NAME_TEXT = "NameText";
constexpr const char* DETAIL_TEXT = "DetailText";
constexpr int LANGUAGE_JAPANESE = 1;

}  // namespace

void KittyDetailLayer::onEnter() {
    engine::Layer::onEnter();
    replaceDetailText();
}

void KittyDetailLayer::replaceDetailText() {
    auto* text = findDescendantByName<engine::ui::Text*>(DETAIL_TEXT);
    if (!text || !text->getParent())
        return;
    engine::Label* label =
        CSUtils::replaceLabel(text->getParent(), text, false, engine::Color4B::BLACK);
    label->setTextColor(engine::Color4B::BLACK);
    label->setLineHeight(LINE_HEIGHT);
}

std::function<void(engine::Ref*)> KittyDetailLayer::onLocateClickCallback(
    const std::string& callbackName) {
    using Handler = void (KittyDetailLayer::*)(engine::Ref*);
    static const std::pair<const char*, Handler> CALLBACKS[] = {
        {"onClick", &KittyDetailLayer::onClick},
    };
    return findCallback(this, CALLBACKS, callbackName);
}

void KittyDetailLayer::showCat(int catId) {
    const engine::ValueMap kitty = kz::GameData::getInstance()->getKittyData(catId);
    // A cat without kitten data leaves the card unfilled but still closable; without the flag
    // onClick would ignore every tap and the card would stay up.
    if (kitty.empty()) {
        _closable = true;
        return;
    }
    _catId = catId;
    engine::Director* director = engine::Director::getInstance();
    const engine::Vec2 origin = director->getVisibleOrigin();
    const engine::Size size = director->getVisibleSize();
    // A filename of "01" gives the frame birth_coneko01.png; if no sprite comes back, the card
    // goes on without a picture.
    const std::string frame = "birth_coneko" + KZMapAt(kitty, "filename").asString() + ".png";
    if (engine::Sprite* sprite = engine::Sprite::createWithSpriteFrameName(frame)) {
        sprite->setName(KITTY_SPRITE_NAME);
        // Anchored at its bottom edge, the kitten stands 50 below the middle of the visible area:
        // with origin 0 and a height of 1136, at y 518.
        sprite->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE_BOTTOM);
        sprite->setPosition(origin.x + size.width * 0.5f,
                            origin.y + size.height * 0.5f - KITTY_DROP);
        addChild(sprite);
    }
    engine::Node* name = findDescendantByName(NAME_TEXT);
    if (auto* text = dynamic_cast<engine::ui::Text*>(name))
        text->setString(KZMapAt(kitty, "name").asString());
    // The detail text is a label by now (replaced when entered), or still the editor's text.
    engine::Node* detail = findDescendantByName(DETAIL_TEXT);
    const std::string character = KZMapAt(kitty, "character").asString();
    if (auto* label = dynamic_cast<engine::Label*>(detail))
        label->setString(character);
    else if (auto* text = dynamic_cast<engine::ui::Text*>(detail))
        text->setString(character);
    // size() counts bytes, not characters: 30 characters of three bytes make exactly 90 and leave
    // the texts where they are, one byte more raises them.
    if (character.size() > LONG_DETAIL_BYTES &&
        kz::UserData::getInstance()->getLanguageCode() != LANGUAGE_JAPANESE) {
        if (name)
            name->setPositionY(name->getPositionY() + NAME_RAISE);
        if (detail)
            detail->setPositionY(detail->getPositionY() + DETAIL_RAISE);
    }
    _closable = true;
}

void KittyDetailLayer::onClick(engine::Ref* sender) {
    (void)sender;
    if (!_closable)
        return;
    // Cleared at once, so that further taps during the 0.2 second delay neither repeat the sound
    // nor queue a second removal.
    _closable = false;
    kz::Audio::getInstance()->playEffect("return.mp3");
    runAction(engine::Sequence::create(engine::DelayTime::create(CLOSE_DELAY_SECONDS),
                                       engine::RemoveSelf::create()));
}
