/*
 * Feeds a house cat and shows what the meal does to it. onEnter() loads the level, experience and
 * feeding time stored under the cat's id, so the id has to be set before. startEating() stores the
 * meal, then starts the eating animation and the gauge, which run side by side; onAte() ends the
 * meal, reports a new level and lets the gauge fade. _exp is the true value and _shownExp the one
 * the gauge has reached, and updateGauge() moves the second towards the first. _count holds the
 * seconds until the cat is hungry again.
 */
#include "house/HouseCatSprite.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "engine/actions/Actions.h"
#include "engine/actions/Animate.h"
#include "engine/base/Random.h"
#include "engine/core/Clock.h"
#include "engine/draw/Sprite.h"
#include "engine/frames/SpriteFrame.h"
#include "engine/frames/SpriteFrameCache.h"
#include "engine/settings/SettingsStore.h"

#include "Config/Config.h"
#include "kz/Audio.h"
#include "kz/GameData.h"
#include "kz/UserData.h"
#include "main/FieldSprite.h"
#include "zeb/Zebmanager.h"

namespace {

constexpr const char* GAUGE_UPDATE_KEY = "updateGauge";
constexpr int NAME_SIZE = 128;

long now() {
    return static_cast<long>(engine::Clock::getInstance().nowSeconds());
}

int randomSign() {
    return engine::Random::uniformInt(0, 1) == 0 ? 1 : -1;
}

std::string formatName(const char* format, const std::string& text, int number) {
    char name[NAME_SIZE];
    std::snprintf(name, sizeof(name), format, text.c_str(), number);
    return name;
}

// A picture over the cat that appears, plays its steps and removes itself.
engine::Sprite* addReaction(engine::Node* cat, const char* image, int z, const engine::Vec2& at) {
    engine::Sprite* sprite = engine::Sprite::create(image);
    if (!sprite)
        return nullptr;
    sprite->setPosition(at);
    sprite->setOpacity(0);
    cat->addChild(sprite, z);
    return sprite;
}

}  // namespace

HouseCatSprite* HouseCatSprite::createWithSpriteFrame(engine::SpriteFrame* frame) {
    return engine::autoreleased(new HouseCatSprite(), [&](HouseCatSprite* sprite) {
        return frame && sprite->initWithSpriteFrame(frame);
    });
}

HouseCatSprite* HouseCatSprite::createWithSpriteFrameName(const std::string& frameName) {
    return engine::autoreleased(new HouseCatSprite(), [&](HouseCatSprite* sprite) {
        return sprite->initWithSpriteFrameName(frameName);
    });
}

int HouseCatSprite::getLevel() const {
    return _level;
}
int HouseCatSprite::getExp() const {
    return _exp;
}
int HouseCatSprite::getCount() const {
    return _count;
}
void HouseCatSprite::setCount(int count) {
    _count = count;
}

bool HouseCatSprite::init() {
    if (!CatSprite::init())
        return false;
    _level = 1;
    _exp = 0;
    _count = 0;
    _eating = false;
    _levelUpPending = false;
    _shownExp = 0;
    _gaugeStep = 1;
    return true;
}

void HouseCatSprite::onEnter() {
    CatSprite::onEnter();
    addGauge();

    // A stored time ahead of the clock counts as zero seconds, so _count cannot exceed 300 here. A
    // meal 120 seconds ago leaves 180, one 400 seconds ago leaves 0.
    long elapsed = std::max(0L, now() - kz::UserData::getInstance()->getCatAteTime(getCatId()));
    _count = elapsed <= FULL_SECONDS ? static_cast<int>(FULL_SECONDS - elapsed) : 0;

    kz::UserData* user = kz::UserData::getInstance();
    _level = user->getCatLevel(getCatId());
    _exp = user->getCatExp(getCatId());
    // The gauge starts at the stored value, so only later gains are animated.
    _shownExp = _exp;
    initGauge();
}

void HouseCatSprite::addGauge() {
    if (_gaugeBack)
        return;
    _gaugeBack = engine::Sprite::create(GAUGE_BACK_IMAGE);
    _gaugeFill = engine::Sprite::create(GAUGE_FILL_IMAGE);
    // Either both gauge sprites exist or neither does, which is why the other methods test
    // _gaugeBack alone.
    if (!_gaugeBack || !_gaugeFill) {
        _gaugeBack = nullptr;
        _gaugeFill = nullptr;
        return;
    }
    _gaugeBack->setName(GAUGE_BACK_NAME);
    _gaugeFill->setName(GAUGE_FILL_NAME);
    // Centres the background and anchors both at the left, so the fill grows to the right: a cat
    // 100 wide with a gauge 60 wide puts them at x 20.
    engine::Vec2 at((getContentSize().width - _gaugeBack->getContentSize().width) * 0.5f, GAUGE_Y);
    for (engine::Sprite* gauge : {_gaugeBack, _gaugeFill}) {
        gauge->setAnchorPoint(engine::Vec2(0, 0.5f));
        gauge->setPosition(at);
        addChild(gauge);
    }
}

engine::ValueMap HouseCatSprite::catRecord() const {
    return kz::GameData::getInstance()->getCatData(getCatId());
}

// Counts calls rather than dt, so it must be called once a second.
void HouseCatSprite::onStep(float dt) {
    (void)dt;
    if (_count > 0)
        --_count;
}

// A grown cat, or one without a record, gets a full gauge; otherwise 45 of 90 needed points fill
// half.
void HouseCatSprite::initGauge() {
    if (!_gaugeBack)
        return;
    engine::ValueMap cat = catRecord();
    float ratio = 1;
    if (!cat.empty() && _level < MAX_LEVEL) {
        int need = KZMapAt(cat, "need_exp").asInt();
        ratio = need > 0 ? std::min(1.0f, static_cast<float>(_exp) / need) : 1.0f;
    }
    setGaugeRatio(ratio);
    _gaugeBack->setOpacity(0);
    _gaugeFill->setOpacity(0);
}

// Crops the fill instead of scaling it, so its picture is not squeezed. The gauge must exist.
void HouseCatSprite::setGaugeRatio(float ratio) {
    const engine::Size& full = _gaugeBack->getContentSize();
    _gaugeFill->setTextureRect(engine::Rect(0, 0, full.width * ratio, full.height));
}

void HouseCatSprite::startEating() {
    engine::ValueMap cat = catRecord();
    // Nothing is stored for a cat without a record, so its feeding time stays as it was.
    if (cat.empty()) {
        _eating = false;
        return;
    }
    kz::UserData* user = kz::UserData::getInstance();
    // The meal's time, experience and level are one commit: a kill never leaves a fed cat
    // without what the meal gave it.
    engine::SettingsStore::Batch oneMeal;
    user->setCatAteTime(getCatId(), now());
    // Growth stops after level 1; a level 2 cat eats and gets full but gains nothing.
    if (_level <= 1) {
        int gain = Zebmanager::getInstance()->isexexpTime() ? EXP_PER_BOOSTED_MEAL : EXP_PER_MEAL;
        _exp = user->getCatExp(getCatId()) + gain;
        int need = KZMapAt(cat, "need_exp").asInt();
        // Experience is capped at the need, so the gauge ends exactly full: 80 plus 30 against a
        // need of 100 stores 100 and level 2.
        if (_exp >= need) {
            _exp = need;
            ++_level;
            user->setCatLevel(getCatId(), _level);
            _levelUpPending = true;
        }
        user->setCatExp(getCatId(), _exp);
    }
    _count = FULL_SECONDS;
    showEatingAnimation();
    // Comes after _exp is updated, because the gauge's step is worked out from the gain.
    showGauge();
}

void HouseCatSprite::showEatingAnimation() {
    if (getCatId() < 1 || _eating)
        return;
    _eating = true;
    stopAnimation();
    auto* done = engine::CallFunc::create([this]() { onAte(); });
    engine::Animation* animation = loadEatingAnimation();
    // Without frames the meal still has to end in onAte(); otherwise _eating would stay set and
    // giveFood() would ignore the cat.
    if (!animation) {
        runAction(done);
        return;
    }
    // One loop of four frames takes 0.4 seconds, so a meal lasts between 2.4 and 4 seconds.
    int loops = engine::Random::uniformInt(EATING_LOOPS_MIN, EATING_LOOPS_MAX);
    runAction(engine::Sequence::create(
        engine::Repeat::create(engine::Animate::create(animation), loops), done));
}

engine::Animation* HouseCatSprite::loadEatingAnimation() {
    engine::ValueMap cat = catRecord();
    if (cat.empty())
        return nullptr;
    const std::string filename = KZMapAt(cat, "filename").asString();
    engine::SpriteFrameCache* frames = engine::SpriteFrameCache::getInstance();
    engine::Animation* animation = engine::Animation::create();
    // Frames run from _e1 to _e4 after the cat's file name; a missing one is left out.
    for (int i = 1; i <= EATING_FRAME_COUNT; ++i) {
        if (engine::SpriteFrame* frame =
                frames->getSpriteFrameByName(formatName("%s_e%d.png", filename, i)))
            animation->addSpriteFrame(frame);
    }
    if (animation->getFrameCount() == 0)
        return nullptr;
    animation->setDelayPerUnit(EATING_FRAME_DELAY);
    animation->setRestoreOriginalFrame(true);
    return animation;
}

void HouseCatSprite::onAte() {
    engine::ValueMap cat = catRecord();
    if (cat.empty()) {
        hideGauge();
        _eating = false;
        return;
    }
    kz::Audio::getInstance()->playEffect(engine::Random::uniformInt(0, 1) == 0 ? "cat1.mp3"
                                                                               : "cat2.mp3");
    // The room clears the mark once it shows the birth; a birth that has to wait keeps it.
    if (_levelUpPending && _levelUpCallback)
        _levelUpCallback(getCatId());
    hideGauge();
    // Back to picture 3, the one HouseLayer::addCat() gives the cat, before the animation stopped
    // for the meal starts again.
    setSpriteFrame(FieldSprite::getImageName(cat, 3));
    startAnimation();
    _eating = false;
}

void HouseCatSprite::showGauge() {
    if (!_gaugeBack)
        return;
    // Showing and hiding share one tag per sprite, so either stops the other's unfinished fade.
    _gaugeBack->stopActionByTag(GAUGE_BACK_TAG);
    _gaugeFill->stopActionByTag(GAUGE_FILL_TAG);
    // A gain of 30 gives 30 / 24 = 1.25, cut to 1, so the gauge climbs one point per tick. The
    // minimum of 1 matters: with a step of 0 it would not arrive.
    float step = (_exp - _shownExp) / static_cast<float>(GAUGE_TICKS);
    _gaugeStep = step < 1 ? 1 : static_cast<int>(step);

    engine::Action* back = engine::FadeIn::create(GAUGE_FADE_SECONDS);
    back->setTag(GAUGE_BACK_TAG);
    _gaugeBack->runAction(back);
    engine::Action* fill =
        engine::Sequence::create(engine::FadeIn::create(GAUGE_FADE_SECONDS),
                                 engine::CallFunc::create([this]() { onGaugeShown(); }));
    fill->setTag(GAUGE_FILL_TAG);
    _gaugeFill->runAction(fill);
}

void HouseCatSprite::onGaugeShown() {
    // A grown cat's gauge stays full, unless it has only just grown.
    if (_level < MAX_LEVEL || _levelUpPending)
        updateGauge(0);
}

// The first call comes straight from onGaugeShown() and schedules the following ones; the call
// that finds the gauge caught up ends the schedule.
void HouseCatSprite::updateGauge(float dt) {
    (void)dt;
    if (_shownExp >= _exp) {
        unschedule(GAUGE_UPDATE_KEY);
        return;
    }
    if (!isScheduled(GAUGE_UPDATE_KEY))
        schedule([this](float elapsed) { updateGauge(elapsed); }, GAUGE_TICK_SECONDS,
                 GAUGE_UPDATE_KEY);
    _shownExp = std::min(_exp, _shownExp + _gaugeStep);
    engine::ValueMap cat = catRecord();
    int need = cat.empty() ? 0 : KZMapAt(cat, "need_exp").asInt();
    setGaugeRatio(need > 0 ? std::min(1.0f, static_cast<float>(_shownExp) / need) : 1.0f);
}

// The fill's schedule is left running, so it can still climb during the 2 seconds before the fade.
void HouseCatSprite::hideGauge() {
    if (!_gaugeBack)
        return;
    struct Part {
        engine::Sprite* sprite;
        int tag;
    };
    for (const Part& part : {Part{_gaugeBack, GAUGE_BACK_TAG}, Part{_gaugeFill, GAUGE_FILL_TAG}}) {
        part.sprite->stopActionByTag(part.tag);
        engine::Action* fade =
            engine::Sequence::create(engine::DelayTime::create(GAUGE_HIDE_DELAY),
                                     engine::FadeOut::create(GAUGE_FADE_SECONDS));
        fade->setTag(part.tag);
        part.sprite->runAction(fade);
    }
}

void HouseCatSprite::showFullAnimation() {
    const engine::Size& size = getContentSize();
    // HouseLayer::addCat() keeps the cat at zero in its spot, so this is the middle of the cat's
    // own picture, where the reactions are placed.
    engine::Vec2 centre = getPosition() + engine::Vec2(size.width * 0.5f, size.height * 0.5f);

    int sign = randomSign();
    int a = engine::Random::uniformInt(30, 50);
    int b = engine::Random::uniformInt(30, 50);
    if (engine::Sprite* full =
            addReaction(this, FULL_MARK_IMAGE, 2, centre + engine::Vec2(sign * a, b))) {
        full->runAction(engine::Sequence::create(
            engine::Spawn::create(engine::FadeIn::create(0.2f),
                                  engine::Sequence::create(engine::ScaleTo::create(0.2f, 0.98f),
                                                           engine::ScaleTo::create(0.5f, 1.22f))),
            engine::Spawn::create(engine::ScaleTo::create(0.5f, 0.9f),
                                  engine::FadeOut::create(0.3f)),
            engine::RemoveSelf::create()));
    }

    // The breath may fall on any side of the middle, while the full mark starts above it.
    int signX = randomSign();
    int signY = randomSign();
    int dx = engine::Random::uniformInt(10, 30);
    int dy = engine::Random::uniformInt(10, 30);
    if (engine::Sprite* sigh =
            addReaction(this, BREATH_IMAGE, 1, centre + engine::Vec2(signX * dx, signY * dy))) {
        sigh->runAction(
            engine::Sequence::create(engine::Spawn::create(engine::ScaleTo::create(1.0f, 1.1f),
                                                           engine::FadeIn::create(0.5f)),
                                     engine::DelayTime::create(0.5f), engine::FadeOut::create(0.3f),
                                     engine::RemoveSelf::create()));
    }
}

void HouseCatSprite::showKitty() {
    // Both HouseLayer::addCat() and onKittyBorn() may ask for the kitten; once it is there,
    // another request changes nothing.
    if (_kitty)
        return;
    engine::ValueMap kitty = kz::GameData::getInstance()->getKittyData(getCatId());
    if (kitty.empty())
        return;
    const std::string filename = KZMapAt(kitty, "filename").asString();
    // One of two pictures is picked at random; if its frame is missing, _kitty stays null and a
    // later call tries again.
    _kitty = engine::Sprite::createWithSpriteFrameName(
        formatName("coneco%s_a%d.png", filename, engine::Random::uniformInt(1, 2)));
    if (!_kitty)
        return;
    _kitty->setName(KITTY_NAME);
    _kitty->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE_BOTTOM);
    _kitty->setPosition(getContentSize().width * 0.5f, 0);
    addChild(_kitty);
}

void HouseCatSprite::onEnterBackground() {}

void HouseCatSprite::onEnterForeground() {}
