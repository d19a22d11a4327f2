#include "house/KittyBirthLayer.h"

#include <cstdio>

#include "engine/actions/Actions.h"
#include "engine/draw/Sprite.h"
#include "engine/ui/Text.h"

#include "Config/Config.h"
#include "common/CallbackTable.h"
#include "common/ScreenFlow.h"
#include "house/HouseCatSprite.h"
#include "house/KittyBirthLayerReader.h"
#include "kz/Audio.h"
#include "kz/GameData.h"
#include "kz/Localization.h"
#include "main/FieldSprite.h"

namespace {

std::string format(const char* pattern, const std::string& text) {
    char name[128];
    std::snprintf(name, sizeof(name), pattern, text.c_str());
    return name;
}

}  // namespace

KittyBirthLayer* KittyBirthLayer::load() {
    return ScreenFlow::load<KittyBirthLayer, KittyBirthLayerReader>(DOCUMENT);
}

int KittyBirthLayer::getCatId() const {
    return _catId;
}

KittyBirthLayer::Callback KittyBirthLayer::getCallback() const {
    return _callback;
}

void KittyBirthLayer::setCallback(const Callback& callback) {
    _callback = callback;
}

std::function<void(engine::Ref*)> KittyBirthLayer::onLocateClickCallback(const std::string& name) {
    using Handler = void (KittyBirthLayer::*)(engine::Ref*);
    static const std::pair<const char*, Handler> CALLBACKS[] = {
        {"onClick", &KittyBirthLayer::onClick},
    };
    return findCallback(this, CALLBACKS, name);
}

void KittyBirthLayer::showCat(int catId, const engine::Vec2& point) {
    engine::ValueMap cat = kz::GameData::getInstance()->getCatData(catId);
    engine::Node* panel = getChildByName(PANEL);
    if (cat.empty() || !panel)
        return;
    _catId = catId;
    HouseCatSprite* mother =
        HouseCatSprite::createWithSpriteFrameName(FieldSprite::getImageName(cat, 3));
    if (mother) {
        mother->setName(CAT_NAME);
        mother->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE_BOTTOM);
        mother->setPosition(point);
        mother->setCatId(catId);
        mother->setPhase(3);
        panel->addChild(mother);
        auto* breath = engine::Sequence::create(engine::ScaleTo::create(BREATH_SECONDS, 0.98f),
                                                engine::ScaleTo::create(BREATH_SECONDS, 1.02f));
        mother->runAction(engine::Repeat::create(breath, FOREVER));
    }
    _textStep = 1;
    showText();
}

void KittyBirthLayer::showText() {
    if (_textStep > TEXT_LINE_COUNT) {
        showKitty();
        return;
    }
    engine::Node* lines = getChildByName(TEXT_NODE);
    char name[16];
    std::snprintf(name, sizeof(name), TEXT_FORMAT, _textStep);
    auto* text = lines ? lines->getChildByName<engine::ui::Text*>(name) : nullptr;
    int textId = TEXT_LINES_BASE + _textStep;
    ++_textStep;
    if (!text) {
        showText();
        return;
    }
    text->setString(Localization::getText(textId));
    text->setOpacity(0);
    text->runAction(engine::Sequence::create(engine::FadeIn::create(TEXT_FADE_SECONDS),
                                             engine::DelayTime::create(TEXT_HOLD_SECONDS),
                                             engine::CallFunc::create([this]() { showText(); })));
}

void KittyBirthLayer::showKitty() {
    if (engine::Node* lines = getChildByName(TEXT_NODE))
        lines->setVisible(false);
    engine::Node* kittyNode = getChildByName(KITTY_NODE);
    if (!kittyNode)
        return;
    kittyNode->setVisible(true);
    if (auto* detail = kittyNode->getChildByName<engine::ui::Text*>(DETAIL_TEXT))
        detail->setString(Localization::getText(TEXT_BORN));

    engine::ValueMap kitty = kz::GameData::getInstance()->getKittyData(_catId);
    engine::Node* light = kittyNode->getChildByName(LIGHT_SPRITE);
    if (kitty.empty() || !light)
        return;
    const std::string filename = KZMapAt(kitty, "filename").asString();
    if (engine::Sprite* baby =
            engine::Sprite::createWithSpriteFrameName(format("birth_coneko%s.png", filename))) {
        baby->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE_BOTTOM);
        baby->setPosition(light->getPosition() - engine::Vec2(0, KITTY_DROP));
        kittyNode->addChild(baby);
    }
    light->setOpacity(0);
    light->runAction(
        engine::Repeat::create(engine::RotateBy::create(LIGHT_TURN_SECONDS, 90), FOREVER));
    light->runAction(engine::Sequence::create(
        engine::FadeIn::create(LIGHT_FADE_SECONDS),
        engine::CallFunc::create([]() { kz::Audio::getInstance()->playEffect("login_bonus.mp3"); }),
        engine::DelayTime::create(CLOSABLE_DELAY),
        engine::CallFunc::create([this]() { _closable = true; })));
}

void KittyBirthLayer::onClick(engine::Ref* sender) {
    (void)sender;
    if (!_closable)
        return;
    _closable = false;
    kz::Audio::getInstance()->playEffect("return.mp3");
    // Renamed first, so that the next birth can open its pop-up while this one is attached.
    setName(CLOSING_NAME);
    Callback callback = _callback;
    retain();
    if (callback)
        callback(_catId);
    removeFromParent();
    release();
}
