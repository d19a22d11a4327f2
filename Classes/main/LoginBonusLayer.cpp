/*
 * Shows the eight-day bonus card and pays one day's reward. onEnter draws the card from the stored
 * count, and only when the transition has finished does pay raise that count and the balance. A
 * chain of delayed actions follows: today's icon grows, the result panel opens, and a tap on the
 * panel reports the reward and stamps the day. The closable flag guards the way out, so every
 * branch that breaks the chain early has to set it.
 */
#include "main/LoginBonusLayer.h"

#include <cstdio>

#include "engine/actions/Actions.h"
#include "engine/draw/Sprite.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widget.h"

#include "common/CallbackTable.h"
#include "common/ScreenFlow.h"
#include "kz/Audio.h"
#include "kz/GameData.h"
#include "kz/Localization.h"
#include "kz/UserData.h"
#include "main/LoginBonusLayerReader.h"

namespace {

// One day's reward. A full cycle of the table below adds up to 2100 silver and 50 gold.
struct Reward {
    int kind;
    int amount;
};

// Days 1 to 8 of the cycle.
constexpr Reward REWARDS[LoginBonusLayer::CYCLE_DAYS] = {
    {LoginBonusLayer::KIND_SILVER, 100}, {LoginBonusLayer::KIND_SILVER, 200},
    {LoginBonusLayer::KIND_SILVER, 300}, {LoginBonusLayer::KIND_GOLD, 20},
    {LoginBonusLayer::KIND_SILVER, 400}, {LoginBonusLayer::KIND_SILVER, 500},
    {LoginBonusLayer::KIND_SILVER, 600}, {LoginBonusLayer::KIND_GOLD, 30},
};

constexpr int TEXT_SILVER_NAME = 0;
constexpr int TEXT_GOLD_NAME = 1;
constexpr const char* SILVER_DAY_PICTURE = "login_bonus/bonus1.png";
constexpr const char* GOLD_DAY_PICTURE = "login_bonus/bonus2.png";
constexpr const char* GOLD_REWARD_PICTURE = "obj_money2.png";

constexpr float SPOT_DELAY = 2.0f;
constexpr float SPOT_SCALE = 1.15f;
constexpr float SPOT_SCALE_SECONDS = 0.9f;
constexpr float SPOT_HOLD_SECONDS = 0.2f;
constexpr float LIGHT_TURN_SECONDS = 3.0f;
constexpr float LIGHT_TURN_DEGREES = 90;
constexpr float LIGHT_FADE_SECONDS = 0.1f;
constexpr float RESULT_FADE_SECONDS = 0.1f;
constexpr float STAMP_DELAY = 0.2f;

// Puts the day into the pattern: "IconSprite%d" with day 3 gives "IconSprite3". A result longer
// than 31 characters would be cut.
std::string dayName(const char* pattern, int day) {
    char name[32];
    std::snprintf(name, sizeof(name), pattern, day);
    return name;
}

}  // namespace

LoginBonusLayer* LoginBonusLayer::load() {
    return ScreenFlow::load<LoginBonusLayer, LoginBonusLayerReader>(DOCUMENT);
}

std::function<void(engine::Ref*)> LoginBonusLayer::onLocateClickCallback(const std::string& name) {
    using Handler = void (LoginBonusLayer::*)(engine::Ref*);
    // These names have to match the callback names stored in the document, which are looked up as
    // text.
    static const std::pair<const char*, Handler> CALLBACKS[] = {
        {"onClick", &LoginBonusLayer::onClick},
        {"onResultClick", &LoginBonusLayer::onResultClick},
    };
    return findCallback(this, CALLBACKS, name);
}

int LoginBonusLayer::getBonus(int day, int* amount) {
    if (day < 1 || day > CYCLE_DAYS)
        return KIND_NONE;
    if (amount)
        *amount = REWARDS[day - 1].amount;
    return REWARDS[day - 1].kind;
}

std::string LoginBonusLayer::getItemName(int kind) {
    if (kind == KIND_SILVER)
        return Localization::getText(TEXT_SILVER_NAME);
    if (kind == KIND_GOLD)
        return Localization::getText(TEXT_GOLD_NAME);
    return "";
}

// Maps the running count to 1..8: a count of 8 gives day 8 and a count of 9 gives day 1. It needs
// a count of at least 1, so call it only after pay has added today's bonus; a count of 0 would
// give 0, which is no day of the card.
int LoginBonusLayer::collectedDay() {
    const int collected = kz::UserData::getInstance()->getLoginDays();
    return (collected - 1) % CYCLE_DAYS + 1;
}

engine::Node* LoginBonusLayer::getIcon(int day) const {
    // The icons sit two levels down, card then days node; a gap at either level gives null, which
    // the callers check.
    engine::Node* card = getChildByName(BONUS_POP_SPRITE);
    engine::Node* days = card ? card->getChildByName(BONUS_NODE) : nullptr;
    return days ? days->getChildByName(dayName(ICON_SPRITE_FORMAT, day)) : nullptr;
}

void LoginBonusLayer::setMarksVisible(int day, bool visible) {
    engine::Node* icon = getIcon(day);
    if (!icon)
        return;
    for (const char* mark : {SHADE_SPRITE, STAMP_SPRITE}) {
        if (engine::Node* node = icon->getChildByName(mark))
            node->setVisible(visible);
    }
}

// --- the card --------------------------------------------------------------------------

void LoginBonusLayer::onEnter() {
    engine::Layer::onEnter();
    showCard();
}

// Runs before pay, so today's day still counts as open here. With 3 bonuses collected the marks of
// days 4 to 8 are hidden; with 8 collected the remainder is 0, and all eight days start without
// marks.
void LoginBonusLayer::showCard() {
    for (int day = 1; day <= CYCLE_DAYS; ++day) {
        engine::Node* icon = getIcon(day);
        auto* picture = icon ? icon->getChildByName<engine::Sprite*>(BONUS_SPRITE) : nullptr;
        if (picture)
            picture->setTexture(getBonus(day, nullptr) == KIND_GOLD ? GOLD_DAY_PICTURE
                                                                    : SILVER_DAY_PICTURE);
    }
    // The days of this cycle already collected keep the stamps the card gives them.
    const int collected = kz::UserData::getInstance()->getLoginDays() % CYCLE_DAYS;
    for (int day = collected + 1; day <= CYCLE_DAYS; ++day)
        setMarksVisible(day, false);
    if (engine::Node* result = getChildByName(RESULT_LAYOUT))
        result->setVisible(false);
}

// --- paying ----------------------------------------------------------------------------

void LoginBonusLayer::onEnterTransitionDidFinish() {
    engine::Layer::onEnterTransitionDidFinish();
    pay();
}

void LoginBonusLayer::pay() {
    kz::UserData* user = kz::UserData::getInstance();
    const int collected = user->getLoginDays();
    int amount = 0;
    // Today's day comes from the count before it is raised: 3 collected gives day 4 and 20 gold, 8
    // collected gives day 1 and 100 silver.
    const int kind = getBonus(collected % CYCLE_DAYS + 1, &amount);
    const std::string date = kz::GameData::getInstance()->getDateString();
    if (date.empty()) {
        // The server date went away since the check: nothing is paid, the card can go.
        closable = true;
        return;
    }
    user->setLoginBonusGot(date);
    user->setLoginDays(collected + 1);
    if (kind == KIND_GOLD)
        user->addGold(amount);
    else if (kind == KIND_SILVER)
        user->addSilver(amount);
    // Kept for later steps: showBonus prints both, and the callback gets the kind. The balance has
    // already risen by then, although gotCallback hears of it only when the result is tapped.
    bonusKind = kind;
    bonusAmount = amount;

    playOpening();
    // The spot waits its 2 seconds whether or not an opening was found. With the icon's 0.9 and
    // 0.2 seconds the result panel appears about 3.1 seconds after the payment.
    runAction(engine::Sequence::create(engine::DelayTime::create(SPOT_DELAY),
                                       engine::CallFunc::create([this]() { showSpot(); })));
}

void LoginBonusLayer::playOpening() {
    engine::Timeline* opening = engine::DocumentLoader::createTimeline(DOCUMENT);
    if (!opening)
        return;
    for (const char* name : {BONUS_POP_SPRITE, CAT_SPRITE, TITLE_SPRITE}) {
        engine::Node* node = getChildByName(name);
        if (!node)
            continue;
        // Each node gets a timeline of its own, because a running action drives a single target.
        engine::Timeline* copy = opening->clone();
        node->runAction(copy);
        copy->gotoFrameAndPlay(0);
    }
}

// --- today's icon, the reward, the stamp -----------------------------------------------

void LoginBonusLayer::showSpot() {
    engine::Node* icon = getIcon(collectedDay());
    // Without the icon the chain goes straight on to the result, as stopping here would leave the
    // card impossible to close.
    if (!icon) {
        showBonus();
        return;
    }
    icon->runAction(
        engine::Sequence::create(engine::ScaleTo::create(SPOT_SCALE_SECONDS, SPOT_SCALE),
                                 engine::DelayTime::create(SPOT_HOLD_SECONDS),
                                 engine::CallFunc::create([this]() { showBonus(); })));
}

void LoginBonusLayer::showBonus() {
    engine::Node* result = getChildByName(RESULT_LAYOUT);
    if (!result) {
        closable = true;
        return;
    }
    // Only gold swaps the picture; for silver the panel keeps the one from its document.
    if (bonusKind == KIND_GOLD) {
        if (auto* item = result->getChildByName<engine::Sprite*>(ITEM_SPRITE))
            item->setTexture(GOLD_REWARD_PICTURE);
    }
    if (auto* message = result->getChildByName<engine::ui::Text*>(MESSAGE_TEXT)) {
        char text[128];
        std::snprintf(text, sizeof(text), "%s ×%d", getItemName(bonusKind).c_str(), bonusAmount);
        message->setString(text);
    }
    result->setVisible(true);

    engine::Node* light = result->getChildByName(LIGHT_SPRITE);
    // No light means no fade to wait for, so the sound and the release of the card happen at once.
    if (!light) {
        kz::Audio::getInstance()->playEffect("login_bonus.mp3");
        closable = true;
        return;
    }
    // The fade-in needs to start from invisible. The rotation runs beside it as a separate endless
    // action, one full turn in 12 seconds, until onResultClick stops it.
    light->setOpacity(0);
    light->runAction(engine::RepeatForever::create(
        engine::RotateBy::create(LIGHT_TURN_SECONDS, LIGHT_TURN_DEGREES)));
    light->runAction(engine::Sequence::create(
        engine::FadeIn::create(LIGHT_FADE_SECONDS), engine::CallFunc::create([this]() {
            kz::Audio::getInstance()->playEffect("login_bonus.mp3");
            closable = true;
        })));
}

void LoginBonusLayer::onResultClick(engine::Ref* sender) {
    (void)sender;
    engine::Node* result = getChildByName(RESULT_LAYOUT);
    if (!result)
        return;
    // The reward is taken once; the fading panel takes no second tap.
    if (auto* widget = dynamic_cast<engine::ui::Widget*>(result)) {
        // Touch being switched off is the sign of an earlier tap. A panel that is not a widget
        // skips this check.
        if (!widget->isTouchEnabled())
            return;
        widget->setTouchEnabled(false);
    }
    if (engine::Node* light = result->getChildByName(LIGHT_SPRITE))
        light->stopAllActions();
    result->runAction(engine::Sequence::create(engine::FadeOut::create(RESULT_FADE_SECONDS),
                                               engine::Hide::create(),
                                               engine::CallFunc::create([this]() {
                                                   showStamp();
                                                   closable = true;
                                               })));
    if (gotCallback) {
        // The member is cleared before the call, so the reward is reported once even if the
        // callback leads back here; the local copy keeps the function alive while it runs.
        GotCallback callback = gotCallback;
        gotCallback = nullptr;
        callback(bonusKind);
    }
}

void LoginBonusLayer::showStamp() {
    // The day is worked out now and captured, so the stamp does not depend on the count when the
    // delay ends.
    const int day = collectedDay();
    runAction(engine::Sequence::create(engine::DelayTime::create(STAMP_DELAY),
                                       engine::CallFunc::create([this, day]() {
                                           kz::Audio::getInstance()->playEffect("decision.mp3");
                                           setMarksVisible(day, true);
                                       })));
}

void LoginBonusLayer::onClick(engine::Ref* sender) {
    (void)sender;
    if (!closable)
        return;
    kz::Audio::getInstance()->playEffect("return.mp3");
    // Has to stay last: removal may destroy this layer, so no member can be used after it.
    removeFromParent();
}
