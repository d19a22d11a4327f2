/*
 * Shows the garden's backdrop for the player's chosen theme and runs that theme's moving
 * decorations. updateBackground looks the theme up, loads its sheets when the picture's frame is
 * not cached yet, sets the picture and hands over to startEffects. From there an effect keeps
 * itself going by a timed call under a key, by a closing action that calls its own method again,
 * or by an endless action. Decorations are found again by child name and reused. Clouds, lights
 * and the stork share firstRun, which scatters them on the opening round, so the order in which it
 * is read and cleared matters.
 */
#include "main/BackgroundLayer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "engine/actions/ActionEase.h"
#include "engine/actions/Actions.h"
#include "engine/actions/Animate.h"
#include "engine/base/Random.h"
#include "engine/core/Director.h"
#include "engine/documents/DocumentLoader.h"
#include "engine/draw/Sprite.h"
#include "engine/frames/SpriteFrameCache.h"

#include "Config/Config.h"
#include "common/Display.h"
#include "common/ScreenFlow.h"
#include "kz/GameData.h"
#include "kz/UserData.h"

namespace {

constexpr float PI = 3.14159265358979f;

// Clouds.
constexpr float CLOUD_INTERVAL = 25;
// Distance per second: moveAtSpeed divides the length of the path by it. A cloud therefore covers
// 250 units in one CLOUD_INTERVAL.
constexpr float CLOUD_SPEED = 10;
// 153 of 255, so the sky shows through at 40 percent.
constexpr uint8_t CLOUD_OPACITY = 153;
constexpr float CLOUD_DROP_MIN = 10;
constexpr float CLOUD_DROP_MAX = 150;

// Shooting star.
constexpr const char* STAR_FRAME = "bg_event01_obj.png";
constexpr float STAR_MARGIN = 10;
// Drops are measured downwards from the top edge, so a negative one starts the star above it. The
// largest start drop, 80, stays below the smallest end drop, 100, which makes every path slope
// downwards.
constexpr float STAR_START_DROP_MIN = -200;
constexpr float STAR_START_DROP_MAX = 80;
constexpr float STAR_END_DROP_MIN = 100;
constexpr float STAR_END_DROP_MAX = 270;
constexpr float STAR_PAUSE_MIN = 10;
constexpr float STAR_PAUSE_MAX = 20;
constexpr float STAR_SPEED_MIN = 215;
constexpr float STAR_SPEED_MAX = 320;

// The figure.
constexpr const char* HAKU_REST_FRAME = "h0.png";
constexpr float HAKU_X = 457;
constexpr float HAKU_Y = 822;
constexpr int HAKU_ANIMATIONS = 10;
// Numbered frames of animations 1 to 10, read at index - 1. The numbering of the frames starts at
// 2, so an entry of 6 means frames 2 to 7.
constexpr int HAKU_FRAME_COUNTS[HAKU_ANIMATIONS] = {2, 6, 11, 3, 7, 2, 6, 4, 1, 6};
constexpr float HAKU_FRAME_SECONDS = 0.1f;

// Walking cat.
constexpr const char* MANEKI_ANIMATION = "ManekiNeko";
// The number is filled in by numberedFrames, and with 1 it also names the frame the sprite is
// created from.
constexpr const char* MANEKI_FRAME_FORMAT = "happy_neko%d.png";
constexpr int MANEKI_FRAMES = 4;
constexpr float MANEKI_FRAME_SECONDS = 0.15f;
constexpr float MANEKI_Y = 770;
constexpr float MANEKI_SPEED = 10;

// Rising lights.
constexpr const char* LIGHT_FRAME = "light.png";
constexpr int LIGHT_Z_ORDER = 1;
constexpr float LIGHT_INTERVAL = 5;
constexpr float LIGHT_SCALE_MIN = 0.5f;
constexpr float LIGHT_SCALE_MAX = 0.9f;
constexpr float LIGHT_DROP_MIN = 340;
constexpr float LIGHT_DROP_MAX = 350;
constexpr float LIGHT_FADE_SECONDS = 4;
// Only for lights launched while firstRun is set: how far above the usual starting height they
// appear.
constexpr float LIGHT_FIRST_RISE_MIN = 10;
constexpr float LIGHT_FIRST_RISE_MAX = 300;
constexpr float LIGHT_SPEED = 10;

// Fans and cats.
constexpr const char* FAN_FRAME = "bg_fan.png";
constexpr float FAN_TURN_SECONDS = 3;
constexpr float FAN_TURN_DEGREES = 90;
constexpr const char* FANS_CAT_ANIMATION = "fans_bg_cats_animation";
constexpr const char* FANS_CAT_FRAME_FORMAT = "present3_coneco0%d.png";
constexpr int FANS_CAT_FRAMES = 4;
constexpr float FANS_CAT_FRAME_SECONDS = 0.1f;

// Illuminations.
constexpr float ILLUMINATION_QUICK_PAUSE = 0.01f;
// With the fades below, a light's round of pause, fade in and fade out lasts between 6.1 and 15
// seconds.
constexpr float ILLUMINATION_PAUSE_MIN = 0.1f;
constexpr float ILLUMINATION_PAUSE_MAX = 5;
constexpr float ILLUMINATION_FADE_MIN = 3;
constexpr float ILLUMINATION_FADE_MAX = 5;

// The light theme.
constexpr int PURE_LIGHT_BACKGROUND_Z_ORDER = 1;
constexpr const char* PURE_LIGHT_BIG_CLOUD = "bg52_event_layer02_01.png";
constexpr const char* PURE_LIGHT_SMALL_CLOUD = "bg52_event_layer02_02.png";
constexpr float STORK_INTERVAL = 20;
constexpr float STORK_SPEED = 12;
constexpr float STORK_DROP_MIN = 20;
constexpr float STORK_DROP_MAX = 150;

// The pink bear.
constexpr const char* PINK_BEAR_ANIMATION = "bg_anim_pink_bear";
// The precision pads the number to two digits: 1 gives "bg58_event_01.png".
constexpr const char* PINK_BEAR_FRAME_FORMAT = "bg58_event_%.2d.png";
constexpr int PINK_BEAR_FRAMES = 8;
constexpr float PINK_BEAR_FRAME_SECONDS = 0.1f;

std::string formatted(const char* pattern, int value) {
    // snprintf cuts off a result longer than 99 characters instead of overrunning the buffer. The
    // pattern must hold exactly one integer conversion.
    char text[100];
    std::snprintf(text, sizeof(text), pattern, value);
    return text;
}

bool oneIn(int n) {
    return engine::Random::uniformInt(1, n) == 1;
}

float uniform(float lo, float hi) {
    return engine::Random::uniformFloat(lo, hi);
}

bool hasFrame(const std::string& name) {
    return engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(name) != nullptr;
}

bool isIdle(const engine::Node* node) {
    // Tells whether a cloud, light or illumination slot is free: these get only actions that end.
    // It does not suit a sprite with an endless action, which is why the stork's flight is looked
    // up by its tag instead.
    return node->getNumberOfRunningActions() == 0;
}

// The visible area, in the layer's space (the layer sits at the design origin).
struct Visible {
    float ox, oy, w, h;
};

Visible visibleArea() {
    engine::Director* director = engine::Director::getInstance();
    const engine::Vec2 origin = director->getVisibleOrigin();
    const engine::Size size = director->getVisibleSize();
    return {origin.x, origin.y, size.width, size.height};
}

// A move along a straight line at a steady speed.
engine::MoveTo* moveAtSpeed(const engine::Node* node, const engine::Vec2& to, float speed) {
    // The distance is taken from where the node stands at this moment, so callers set the starting
    // position first. From x 0 to x 300 at speed 10 gives a move of 30 seconds.
    const float seconds = node->getPosition().distance(to) / speed;
    return engine::MoveTo::create(seconds, to);
}

// The named animation from the cache, or built from the frames the cache has; null when it
// has none of them.
engine::Animation* cachedAnimation(const std::string& name, const std::vector<std::string>& frames,
                                   float frameSeconds) {
    engine::AnimationCache* animations = engine::AnimationCache::getInstance();
    if (animations->hasAnimation(name))
        return animations->getAnimation(name);
    engine::SpriteFrameCache* cache = engine::SpriteFrameCache::getInstance();
    std::vector<engine::SpriteFrame*> present;
    // Frames that are not loaded are left out, so four names with one missing give a three-frame
    // animation. That result is stored under the name and is what later calls get.
    for (const std::string& frame : frames) {
        if (engine::SpriteFrame* found = cache->getSpriteFrameByName(frame))
            present.push_back(found);
    }
    // Nothing is stored in this case, so a later call can still build the animation once its
    // frames are loaded.
    if (present.empty())
        return nullptr;
    engine::Animation* animation = engine::Animation::createWithSpriteFrames(present, frameSeconds);
    animations->addAnimation(animation, name);
    return animation;
}

std::vector<std::string> numberedFrames(const char* pattern, int first, int last) {
    std::vector<std::string> frames;
    // Both ends are included; a last number below the first gives an empty list.
    for (int number = first; number <= last; ++number)
        frames.push_back(formatted(pattern, number));
    return frames;
}

engine::Action* forever(engine::FiniteTimeAction* action) {
    return engine::RepeatForever::create(action);
}

}  // namespace

bool BackgroundLayer::init() {
    if (!engine::Layer::init())
        return false;
    // Both must be set before the first updateBackground: firstRun makes the opening round scatter
    // its sprites, and index 0 makes nextHakuIndex pick freely.
    firstRun = true;
    hakuIndex = 0;
    return true;
}

// --- the theme picture -----------------------------------------------------------------

void BackgroundLayer::updateBackground() {
    engine::Sprite* sprite = backgroundSprite();
    // A theme animating the picture itself does not carry over to another theme.
    sprite->stopAllActions();
    // Id 0 stands for no theme: it skips the lookup and takes the same path as a theme without
    // data, which is the default picture and no effects.
    const int themeId = kz::UserData::getInstance()->getThemeId();
    engine::ValueMap theme =
        themeId == 0 ? engine::ValueMap() : kz::GameData::getInstance()->getThemeData(themeId);
    // A theme this distribution's tables lack shows the default field.
    if (theme.empty()) {
        sprite->setTexture(DEFAULT_PICTURE);
        return;
    }
    const std::string filename = KZMapAt(theme, "filename").asString();
    const std::string frameName = filename + ".png";
    engine::SpriteFrameCache* frames = engine::SpriteFrameCache::getInstance();
    // The picture's own frame stands for the whole theme: if it is cached, the sheets are not
    // loaded again. This has to come before setSpriteFrame and startEffects, which look frames up
    // by name.
    if (!frames->getSpriteFrameByName(frameName))
        loadThemeSheets(themeId, filename);
    sprite->setSpriteFrame(frameName);
    startEffects(themeId);
}

void BackgroundLayer::startEffects(int themeId) {
    // Themes not listed here have a still picture only.
    switch (themeId) {
        case THEME_SHOOTING_STAR:
            showBgEffect1();
            break;
        case THEME_CLOUDS_AND_FIGURE:
            showClouds(this, MAX_CLOUDS, "cloud_m.png", "cloud_s.png");
            showHukuAnimation();
            break;
        case THEME_WALKING_CAT:
            // showManeki leaves firstRun alone, so showLights still finds it set on the opening
            // round.
            showManeki();
            showLights();
            break;
        case THEME_FANS:
            showFansAndCats();
            break;
        case THEME_ILLUMINATIONS:
            showIlluminations();
            break;
        case THEME_PURE_LIGHT:
            showPureLightTheme();
            break;
        case THEME_PINK_BEAR:
            showPinkBearTheme();
            break;
        default:
            break;
    }
}

engine::Sprite* BackgroundLayer::backgroundSprite() {
    // Created on first use and then kept under its name, so that showPureLightTheme and
    // showPinkBearTheme can find the same sprite.
    if (auto* sprite = getChildByName<engine::Sprite*>(BACKGROUND_SPRITE))
        return sprite;
    engine::Sprite* sprite = engine::Sprite::create();
    sprite->setName(BACKGROUND_SPRITE);
    const engine::Size& size = getContentSize();
    sprite->setPosition(size.width / 2, size.height / 2);
    addChild(sprite);
    return sprite;
}

void BackgroundLayer::loadThemeSheets(int themeId, const std::string& filename) {
    engine::SpriteFrameCache* frames = engine::SpriteFrameCache::getInstance();
    // This theme's frames are spread over two sheets, "bg/bg_event58_1" and "bg/bg_event58_2",
    // rather than one named after the theme's file name.
    if (themeId == THEME_PINK_BEAR) {
        for (int sheet = 1; sheet <= 2; ++sheet) {
            const std::string base = formatted("bg/bg_event58_%d", sheet);
            frames->addSpriteFramesDecodedOnUse(base + ".plist", base + ".pvr.ccz");
        }
        return;
    }
    frames->addSpriteFramesDecodedOnUse("bg/" + filename + ".plist", "bg/" + filename + ".pvr.ccz");
}

void BackgroundLayer::rescheduleEffect(const std::string& key, float seconds,
                                       const std::function<void()>& effect) {
    // The effect is stored by value and runs once. A repeating effect calls this again on each
    // round, with a key that belongs to it alone.
    scheduleOnce([effect](float) { effect(); }, seconds, key);
}

// --- shooting star ---------------------------------------------------------------------

void BackgroundLayer::showBgEffect1() {
    // Each flight ends by calling this method again, which puts the same sprite on a new random
    // path. Without the frame no action is started, so the cycle does not begin.
    auto* star = getChildByName<engine::Sprite*>(STAR_SPRITE);
    if (!star) {
        if (!hasFrame(STAR_FRAME))
            return;
        star = engine::Sprite::createWithSpriteFrameName(STAR_FRAME);
        star->setName(STAR_SPRITE);
        addChild(star, 0);
    }
    const Visible v = visibleArea();
    const engine::Size size = star->getContentSize();
    // Start and end both lie a full star width plus the margin outside the view, so the star is
    // out of sight while it waits and when it is moved back.
    const engine::Vec2 start(
        v.ox + v.w + size.width + STAR_MARGIN,
        v.oy + v.h - size.height - uniform(STAR_START_DROP_MIN, STAR_START_DROP_MAX));
    const engine::Vec2 end(
        v.ox - size.width - STAR_MARGIN,
        v.oy + v.h - size.height - uniform(STAR_END_DROP_MIN, STAR_END_DROP_MAX));
    const engine::Vec2 path = end - start;
    const float degrees = std::atan2(path.y, path.x) * 180 / PI;
    star->setPosition(start);
    // The path runs left and down, so atan2 gives an angle between -180 and -90 and the sum lies
    // between 270 and 360. A path at -170 degrees gives 350, a tilt of ten degrees from the
    // unrotated picture.
    star->setRotation(180 + std::fabs(degrees));

    const float pause = uniform(STAR_PAUSE_MIN, STAR_PAUSE_MAX);
    const float speed = uniform(STAR_SPEED_MIN, STAR_SPEED_MAX);
    // The speed is an average, because the easing starts slowly and gathers pace: 860 units at 215
    // per second take 4 seconds in all. The pause comes first, while the star is still outside the
    // view.
    star->runAction(engine::Sequence::create(
        engine::DelayTime::create(pause),
        engine::EaseQuadIn::create(engine::MoveTo::create(start.distance(end) / speed, end)),
        engine::CallFunc::create([this]() { showBgEffect1(); })));
}

// --- clouds ----------------------------------------------------------------------------

void BackgroundLayer::showClouds(engine::Node* parent, int maxClouds, const std::string& bigFrame,
                                 const std::string& smallFrame) {
    // Booked before any of the returns below, so a round that launches nothing does not end the
    // cycle. The parent's name in the key keeps the clouds of different parents apart. The parent
    // is held as a plain pointer and must live as long as the booking.
    rescheduleEffect("showClouds" + parent->getName(), CLOUD_INTERVAL,
                     [this, parent, maxClouds, bigFrame, smallFrame]() {
                         showClouds(parent, maxClouds, bigFrame, smallFrame);
                     });
    // The flag is used up even if no cloud follows: the opening round has a chance of one in two,
    // each later one of one in three, and only a cloud from the opening round may start in
    // mid-sky.
    const bool first = firstRun;
    firstRun = false;
    if (!oneIn(first ? 2 : 3))
        return;

    engine::Sprite* cloud = nullptr;
    // Takes the first slot that has no sprite yet or whose cloud has finished its crossing. With
    // every slot still moving, cloud stays null and this round is dropped.
    for (int slot = 1; slot <= maxClouds && !cloud; ++slot) {
        const std::string name = formatted(CLOUD_SPRITE_FORMAT, slot);
        auto* candidate = parent->getChildByName<engine::Sprite*>(name);
        if (candidate && !isIdle(candidate))
            continue;
        // Picked anew for a reused sprite too, so a slot can change between the big and the small
        // cloud. The size is therefore read only after the loop.
        const std::string& frame = oneIn(2) ? bigFrame : smallFrame;
        if (!hasFrame(frame))
            return;
        if (candidate) {
            candidate->setSpriteFrame(frame);
            cloud = candidate;
        } else {
            cloud = engine::Sprite::createWithSpriteFrameName(frame);
            cloud->setName(name);
            cloud->setOpacity(CLOUD_OPACITY);
            parent->addChild(cloud);
        }
    }
    if (!cloud)
        return;

    const Visible v = visibleArea();
    const engine::Size size = cloud->getContentSize();
    // On the opening round the cloud may appear anywhere across the sky; later it starts a full
    // width left of the view, so it drifts in instead of popping up.
    const float x = first ? uniform(v.ox - size.width, v.ox + v.w + size.width) : v.ox - size.width;
    const float y = v.oy + v.h - size.height / 2 - uniform(CLOUD_DROP_MIN, CLOUD_DROP_MAX);
    cloud->setPosition(x, y);
    cloud->runAction(moveAtSpeed(cloud, engine::Vec2(v.ox + v.w + size.width, y), CLOUD_SPEED));
}

// --- the figure ------------------------------------------------------------------------

int BackgroundLayer::nextHakuIndex(int previous) {
    // Animations 4 and 5 leave the figure in mid-pose, so their endings 9 and 10 must follow
    // directly. After anything else, including the initial 0, one of 1 to 7 is drawn.
    if (previous == 4)
        return 9;
    if (previous == 5)
        return 10;
    return engine::Random::uniformInt(1, 7);
}

engine::Animation* BackgroundLayer::getHakuAnimation(int index) {
    // Guards the table lookup at index - 1 below.
    if (index < 1 || index > HAKU_ANIMATIONS)
        return nullptr;
    const std::string name = formatted("Haku%d", index);
    char pattern[32];
    // The doubled percent sign survives this first formatting: index 3 gives "h3_%d.png", which
    // numberedFrames then fills in. For index 1, with a count of 2, the list is h1_2.png, h1_3.png
    // and finally the rest frame.
    std::snprintf(pattern, sizeof(pattern), "h%d_%%d.png", index);
    std::vector<std::string> frames = numberedFrames(pattern, 2, HAKU_FRAME_COUNTS[index - 1] + 1);
    // 4 and 5 stop mid-way: 9 and 10 play their endings.
    if (index != 4 && index != 5)
        frames.push_back(HAKU_REST_FRAME);
    return cachedAnimation(name, frames, HAKU_FRAME_SECONDS);
}

void BackgroundLayer::showHukuAnimation() {
    auto* haku = getChildByName<engine::Sprite*>(HAKU_SPRITE);
    if (!haku) {
        haku = engine::Sprite::createWithSpriteFrameName(HAKU_REST_FRAME);
        if (!haku)
            return;
        haku->setName(HAKU_SPRITE);
        const Visible v = visibleArea();
        haku->setPosition(v.ox + HAKU_X, v.oy + HAKU_Y);
        Display::adjustPosition(haku, true, 0);
        addChild(haku);
    }
    if (!haku->isVisible())
        haku->setVisible(true);

    // Kept in a member because the next call has to know whether a 4 or 5 is waiting for its
    // ending.
    hakuIndex = nextHakuIndex(hakuIndex);
    const bool ending = hakuIndex == 9 || hakuIndex == 10;
    // The pause runs before the animation, so for an ending it is the time the figure holds the
    // pose that 4 or 5 left it in.
    const float pause = ending ? uniform(3, 8) : uniform(3, 4);
    std::vector<engine::FiniteTimeAction*> steps{engine::DelayTime::create(pause)};
    // If no frames are found, only the pause and the callback remain, and the figure goes on to
    // its next choice.
    if (engine::Animation* animation = getHakuAnimation(hakuIndex))
        steps.push_back(engine::Animate::create(animation));
    steps.push_back(engine::CallFunc::create([this]() { showHukuAnimation(); }));
    haku->runAction(engine::Sequence::create(steps));
}

// --- walking cat -----------------------------------------------------------------------

void BackgroundLayer::showManeki() {
    // The cat walks from left to right and, on leaving the view, is put back at the left edge by
    // the next call. Whether the sprite exists, not firstRun, tells the opening walk from later
    // ones.
    const Visible v = visibleArea();
    auto* cat = getChildByName<engine::Sprite*>(CAT_SPRITE);
    if (!cat) {
        cat = engine::Sprite::createWithSpriteFrameName(formatted(MANEKI_FRAME_FORMAT, 1));
        if (!cat)
            return;
        cat->setName(CAT_SPRITE);
        const float w = cat->getContentSize().width;
        // The first walk begins at a random spot across the view, so the cat need not be waited
        // for.
        cat->setPosition(uniform(v.ox - w / 2, v.ox + v.w - w), v.oy + MANEKI_Y);
        Display::adjustPosition(cat, true, 0);
        addChild(cat);
        engine::Animation* walk =
            cachedAnimation(MANEKI_ANIMATION, numberedFrames(MANEKI_FRAME_FORMAT, 1, MANEKI_FRAMES),
                            MANEKI_FRAME_SECONDS);
        // Started only when the sprite is created. It runs beside the move and carries on through
        // every later crossing.
        if (walk)
            cat->runAction(forever(engine::Animate::create(walk)));
    } else {
        cat->setPositionX(v.ox - cat->getContentSize().width / 2);
    }
    const float w = cat->getContentSize().width;
    // Half a width past the edge at either side, so the cat is just out of sight when it jumps
    // back. In a view 640 wide, a cat 60 wide goes from -30 to 670, which takes 70 seconds at
    // speed 10.
    const engine::Vec2 end(v.ox + v.w + w / 2, cat->getPositionY());
    cat->runAction(engine::Sequence::create(moveAtSpeed(cat, end, MANEKI_SPEED),
                                            engine::CallFunc::create([this]() { showManeki(); })));
}

// --- rising lights ---------------------------------------------------------------------

void BackgroundLayer::showLights() {
    rescheduleEffect("showLights", LIGHT_INTERVAL, [this]() { showLights(); });
    const bool first = firstRun;
    for (int slot = 1; slot <= LIGHT_SLOTS; ++slot) {
        // Each slot is passed over half the time, so the lights do not rise in a fixed order.
        if (!oneIn(2))
            continue;
        const std::string name = formatted(LIGHT_SPRITE_FORMAT, slot);
        auto* light = getChildByName<engine::Sprite*>(name);
        if (!light) {
            light = engine::Sprite::createWithSpriteFrameName(LIGHT_FRAME);
            if (!light)
                break;
            light->setName(name);
            addChild(light, LIGHT_Z_ORDER);
        } else if (!isIdle(light)) {
            continue;
        }
        launchLight(light, slot);
        // The opening round may fill every slot; later rounds launch at most one light each.
        if (!first)
            break;
    }
    // Cleared only after the loop, since launchLight reads it for each light of the opening round.
    firstRun = false;
}

void BackgroundLayer::launchLight(engine::Sprite* light, int slot) {
    const Visible v = visibleArea();
    const engine::Size size = light->getContentSize();
    const float scale = uniform(LIGHT_SCALE_MIN, LIGHT_SCALE_MAX);
    // Splits the width left over by the light into thirds, one per slot number, with a random
    // place inside each. In slot 3 the largest offset puts the light flush with the right edge.
    const float c = (v.w - scale * size.width) / 3;
    const float x = v.ox + (slot - 1) * c + scale * size.width / 2 + uniform(0, c);
    float y = v.oy + v.h - uniform(LIGHT_DROP_MIN, LIGHT_DROP_MAX) + scale * size.height / 2;
    float fadeSeconds = LIGHT_FADE_SECONDS;
    // A reused light is still opaque from its last rise and would otherwise appear at full
    // strength.
    light->setOpacity(0);
    if (firstRun) {
        // Lights already on their way when the garden opens: higher up and brighter.
        const float rise = uniform(LIGHT_FIRST_RISE_MIN, LIGHT_FIRST_RISE_MAX);
        // Treats the extra height as fading already done, capped at the full 4 seconds. A rise of
        // 20 gives brightness 2, opacity 127 and 2 seconds of fading left; from 40 upwards the
        // light is fully lit at once.
        const float brightness = std::min(rise / 10, 4.0f);
        y += rise;
        light->setOpacity(static_cast<uint8_t>(brightness / 4 * 255));
        fadeSeconds = LIGHT_FADE_SECONDS - brightness;
    }
    light->setScale(scale);
    light->setPosition(x, y);
    const float top = v.oy + v.h + scale * size.height;
    // Smaller lights climb more slowly, as if further away: over 400 units a scale of 0.5 takes 60
    // seconds and one of 0.9 takes 44.
    const float riseSeconds = (top - y) / LIGHT_SPEED * (2 - scale);
    // Both start together, and the climb is what keeps the slot busy until the light is above the
    // view.
    light->runAction(
        engine::Spawn::create(engine::MoveTo::create(riseSeconds, engine::Vec2(x, top)),
                              engine::FadeIn::create(fadeSeconds)));
}

// --- fans and cats ---------------------------------------------------------------------

void BackgroundLayer::showFansAndCats() {
    const Visible v = visibleArea();
    const engine::Vec2 fanPositions[] = {{136, 1026}, {518, 960}};
    // Everything here turns or plays endlessly, so the method books no further call, and calling
    // it again only adds what is not there yet.
    for (int i = 0; i < 2; ++i) {
        const std::string name = formatted(FAN_SPRITE_FORMAT, i + 1);
        if (getChildByName(name))
            continue;
        engine::Sprite* fan = engine::Sprite::createWithSpriteFrameName(FAN_FRAME);
        if (!fan)
            break;
        fan->setName(name);
        fan->setPosition(v.ox + fanPositions[i].x, v.oy + fanPositions[i].y);
        // A random starting angle for each fan, so the two need not turn in step.
        fan->setRotation(static_cast<float>(engine::Random::uniformInt(0, 360)));
        addChild(fan);
        // A quarter turn every 3 seconds, repeated without a break: one full turn takes 12.
        fan->runAction(forever(engine::RotateBy::create(FAN_TURN_SECONDS, FAN_TURN_DEGREES)));
    }
    if (getChildByName(FANS_CAT_SPRITE))
        return;
    engine::Sprite* cat =
        engine::Sprite::createWithSpriteFrameName(formatted(FANS_CAT_FRAME_FORMAT, 1));
    if (!cat)
        return;
    cat->setName(FANS_CAT_SPRITE);
    cat->setPosition(v.ox + 562, v.oy + 500);
    addChild(cat);
    engine::Animation* animation = cachedAnimation(
        FANS_CAT_ANIMATION, numberedFrames(FANS_CAT_FRAME_FORMAT, 1, FANS_CAT_FRAMES),
        FANS_CAT_FRAME_SECONDS);
    if (animation)
        cat->runAction(forever(engine::Animate::create(animation)));
}

// --- illuminations ---------------------------------------------------------------------

void BackgroundLayer::showIlluminations() {
    engine::Node* illumination = getChildByName(ILLUMINATION_NODE);
    // Whether the document's node already exists decides if the lights get a starting opacity; on
    // later calls they keep the one they have.
    const bool firstLoad = !illumination;
    if (firstLoad) {
        illumination = ScreenFlow::loadDocument(ILLUMINATION_DOCUMENT);
        if (!illumination)
            return;
        illumination->setName(ILLUMINATION_NODE);
        addChild(illumination);
    }
    firstRun = false;
    for (int number = 1; number <= ILLUMINATION_LIGHTS; ++number) {
        engine::Node* light =
            illumination->getChildByName(formatted(ILLUMINATION_LIGHT_FORMAT, number));
        // Every light calls this method at the end of its round, while others are still fading.
        // Skipping the busy ones keeps a second fade from being laid over the first.
        if (!light || !isIdle(light))
            continue;
        float pause = 0;
        // The draw is made only on the first load. About a quarter of the lights start partly lit,
        // with a pause so short that they go on brightening at once; the rest start dark and wait.
        if (firstLoad && oneIn(4)) {
            // Some lights are already glowing when the garden opens.
            light->setOpacity(static_cast<uint8_t>(engine::Random::uniformInt(0, 255)));
            pause = ILLUMINATION_QUICK_PAUSE;
        } else {
            if (firstLoad)
                light->setOpacity(0);
            pause = uniform(ILLUMINATION_PAUSE_MIN, ILLUMINATION_PAUSE_MAX);
        }
        const float fade = uniform(ILLUMINATION_FADE_MIN, ILLUMINATION_FADE_MAX);
        light->runAction(
            engine::Sequence::create(engine::DelayTime::create(pause), engine::FadeIn::create(fade),
                                     engine::FadeOut::create(fade),
                                     engine::CallFunc::create([this]() { showIlluminations(); })));
    }
}

// --- the light theme -------------------------------------------------------------------

void BackgroundLayer::showPureLightTheme() {
    // Cleared up front, so a repeated call or a document that fails to load leaves no opening
    // round pending. It is set again below only once there is something to scatter.
    firstRun = false;
    if (getChildByName(PURE_LIGHT_NODE))
        return;
    // Raises the picture, so children of this layer with a lower order are drawn behind it.
    if (engine::Node* picture = getChildByName(BACKGROUND_SPRITE))
        picture->setLocalZOrder(PURE_LIGHT_BACKGROUND_Z_ORDER);
    engine::Node* pureLight = ScreenFlow::loadDocument(PURE_LIGHT_DOCUMENT);
    if (!pureLight)
        return;
    addChild(pureLight);
    // Needs to happen before the calls below: showStorkAnimation finds the node by this name and
    // showClouds builds its key from it.
    pureLight->setName(PURE_LIGHT_NODE);
    firstRun = true;
    // The stork goes first because it only reads firstRun, while showClouds clears it.
    showStorkAnimation();
    showClouds(pureLight, MAX_PURE_LIGHT_CLOUDS, PURE_LIGHT_BIG_CLOUD, PURE_LIGHT_SMALL_CLOUD);
}

void BackgroundLayer::showStorkAnimation() {
    // Booked before the checks, so the stork is tried again every 20 seconds even when this round
    // does nothing.
    rescheduleEffect("showStorkAnimation", STORK_INTERVAL, [this]() { showStorkAnimation(); });
    engine::Node* pureLight = getChildByName(PURE_LIGHT_NODE);
    engine::Node* stork = pureLight ? pureLight->getChildByName(STORK_NODE) : nullptr;
    if (!stork)
        return;
    // The wing movement is started on the opening round only; later rounds change just the flight.
    if (firstRun) {
        if (engine::Timeline* flapping = engine::DocumentLoader::createTimeline(STORK_DOCUMENT)) {
            stork->runAction(flapping);
            flapping->gotoFrameAndPlay(0);
        }
    }
    // The tag tells the flight from the wing movement. A crossing outlasts the interval: a stork
    // 100 wide in a view 640 wide flies from -150 to 740, about 74 seconds at speed 12, so the
    // calls in between end here.
    if (stork->getActionByTag(STORK_FLIGHT_TAG))
        return;
    const Visible v = visibleArea();
    const engine::Size size = stork->getContentSize();
    // On the opening round the stork may already be in mid-sky; later it starts one and a half
    // widths left of the view.
    const float x = firstRun ? v.ox + uniform(-size.width, v.w) : v.ox - 1.5f * size.width;
    const float y = v.oy + v.h - size.height - uniform(STORK_DROP_MIN, STORK_DROP_MAX);
    stork->setPosition(x, y);
    engine::Action* flight =
        moveAtSpeed(stork, engine::Vec2(v.ox + v.w + size.width, y), STORK_SPEED);
    flight->setTag(STORK_FLIGHT_TAG);
    stork->runAction(flight);
}

// --- the pink bear ---------------------------------------------------------------------

void BackgroundLayer::showPinkBearTheme() {
    auto* picture = getChildByName<engine::Sprite*>(BACKGROUND_SPRITE);
    engine::Animation* animation = cachedAnimation(
        PINK_BEAR_ANIMATION, numberedFrames(PINK_BEAR_FRAME_FORMAT, 1, PINK_BEAR_FRAMES),
        PINK_BEAR_FRAME_SECONDS);
    // Runs on the picture sprite itself rather than on a separate child, so updateBackground has
    // to stop its actions before it shows another theme.
    if (picture && animation)
        picture->runAction(forever(engine::Animate::create(animation)));
}
