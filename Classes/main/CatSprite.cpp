/*
 * Plays a cat's frame animations in the style its record's animation_pattern asks for. The cat id
 * and phase must be set before startAnimation, which clears running actions and enters one of
 * several play methods. Most of these run a sequence whose last step calls the next play method,
 * so the chain goes on until the actions are stopped or an animation can't be loaded. The loaders
 * build animations from cached sprite frames and share most of them by name, while _reversed and
 * _animState carry the position from one round to the next.
 */
#include "main/CatSprite.h"

#include <cstdio>
#include <vector>

#include "engine/actions/Actions.h"
#include "engine/actions/Animate.h"
#include "engine/base/Random.h"
#include "engine/frames/SpriteFrameCache.h"

#include "Config/Config.h"
#include "kz/GameData.h"

namespace {

constexpr float FRAME_DELAY = 0.1f;
constexpr float SLOW_CAT_DELAY = 0.12f;
constexpr int SLOW_CAT_ID = 46;
constexpr int NAME_SIZE = 128;

// A pause of a uniform whole number from lo to hi, in tenths of a second.
float tenths(int lo, int hi) {
    // Dividing by a float keeps the fraction: a draw of 25 gives 2.5 seconds.
    return engine::Random::uniformInt(lo, hi) / 10.0f;
}

const char* phaseLetter(int phase) {
    switch (phase) {
        case 1:
            return "a";
        case 2:
            return "b";
        case 3:
            return "c";
        default:
            return "";
    }
}

// For filename "cat", phase 2 and number 3 this gives "cat_b3.png"; a name over 127 characters is
// cut.
std::string phaseFrameName(const std::string& filename, int phase, int number) {
    char name[NAME_SIZE];
    std::snprintf(name, sizeof(name), "%s_%s%d.png", filename.c_str(), phaseLetter(phase), number);
    return name;
}

std::string reverseFrameName(const std::string& filename, int number) {
    char name[NAME_SIZE];
    std::snprintf(name, sizeof(name), "%s_d%d.png", filename.c_str(), number);
    return name;
}

// Frames the sheets lack are left out.
void addFrame(engine::Animation* animation, const std::string& frameName) {
    engine::SpriteFrame* frame =
        engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(frameName);
    if (frame)
        animation->addSpriteFrame(frame);
}

// Lets the swaying loop end at a missing picture, where addFrame would just skip it.
bool hasFrame(const std::string& frameName) {
    return engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(frameName) != nullptr;
}

engine::Animation* cached(const std::string& name) {
    engine::AnimationCache* cache = engine::AnimationCache::getInstance();
    return cache->hasAnimation(name) ? cache->getAnimation(name) : nullptr;
}

// Null for an animation without frames, which is never started.
engine::Animation* finish(engine::Animation* animation, float delay, const std::string& cacheName) {
    if (animation->getFrameCount() == 0)
        return nullptr;
    animation->setDelayPerUnit(delay);
    // One pass per run: repeats come from the actions wrapped around the animation.
    animation->setLoops(1);
    if (!cacheName.empty())
        engine::AnimationCache::getInstance()->addAnimation(animation, cacheName);
    return animation;
}

std::string animationName(int catId, int phase) {
    return "anim" + std::to_string(catId) + "_" + std::to_string(phase);
}

// A range has its own cache entry beside the whole phase: cat 5 in phase 1 from 8 to 12 is
// "anim5_1_begin8_end12".
std::string rangeName(int catId, int phase, int first, int last) {
    return animationName(catId, phase) + "_begin" + std::to_string(first) + "_end" +
           std::to_string(last);
}

// Reads a key such as "phase2_frame_number"; a phase outside 1 to 3 counts as a single picture.
int phaseFrameCount(const engine::ValueMap& cat, int phase) {
    if (phase < 1 || phase > 3)
        return 1;
    char key[32];
    std::snprintf(key, sizeof(key), "phase%d_frame_number", phase);
    return KZMapAt(cat, key).asInt();
}

}  // namespace

CatSprite* CatSprite::createWithSpriteFrame(engine::SpriteFrame* frame) {
    return engine::autoreleased(new CatSprite(), [&](CatSprite* sprite) {
        return frame && sprite->initWithSpriteFrame(frame);
    });
}

CatSprite* CatSprite::createWithSpriteFrameName(const std::string& frameName) {
    return engine::autoreleased(new CatSprite(), [&](CatSprite* sprite) {
        return sprite->initWithSpriteFrameName(frameName);
    });
}

int CatSprite::getCatId() const {
    return _catId;
}
void CatSprite::setCatId(int catId) {
    _catId = catId;
}
int CatSprite::getPhase() const {
    return _phase;
}
void CatSprite::setPhase(int phase) {
    _phase = phase;
}

engine::ValueMap CatSprite::catRecord() const {
    return kz::GameData::getInstance()->getCatData(_catId);
}

// Stopping the actions also drops the pending call that would start the next round. _reversed and
// _animState are kept, so a restart carries on from them.
void CatSprite::stopAnimation() {
    stopAllActions();
    setOpacity(255);
}

// The stop comes first so that two chains never run on one sprite. An id below 1 or an empty
// record leaves the cat still.
void CatSprite::startAnimation() {
    stopAnimation();
    if (_catId < 1)
        return;
    engine::ValueMap cat = catRecord();
    if (cat.empty())
        return;
    switch (KZMapAt(cat, "animation_pattern").asInt()) {
        case 1:
            loopAnimate();
            break;
        case 2:
            if (_reversed)
                reverseAnimate();
            else
                onceAnimate();
            break;
        case 3:
            randomTimesLoopAnimate();
            break;
        case 4:
            randomActionAnimate();
            break;
        case 6:
            haveTeaAnimate();
            break;
        case 7:
            bootsAnimate();
            break;
        // Patterns 0 and 5 land here too; they differ from the rest in what loadAnimation builds
        // for them.
        default:
            animate();
            break;
    }
}

// Builds the whole run of the current phase, or takes it from the cache, in which case the record
// is not read. The entry is keyed by cat and phase alone, so whatever is decided below holds for
// later runs too.
engine::Animation* CatSprite::loadAnimation() {
    const std::string name = animationName(_catId, _phase);
    if (engine::Animation* animation = cached(name))
        return animation;
    engine::ValueMap cat = catRecord();
    if (cat.empty())
        return nullptr;
    const std::string filename = KZMapAt(cat, "filename").asString();
    const int pattern = KZMapAt(cat, "animation_pattern").asInt();
    const int count = phaseFrameCount(cat, _phase);

    engine::Animation* animation = engine::Animation::create();
    for (int number = 1; number <= count; ++number)
        addFrame(animation, phaseFrameName(filename, _phase, number));
    // These patterns rest on the first picture between runs.
    if (pattern == 0 || pattern == 4)
        addFrame(animation, phaseFrameName(filename, _phase, 1));

    float delay = FRAME_DELAY;
    // Drawn once, when the animation is built; the cached copy then keeps that pace for later
    // runs.
    if (pattern == 5)
        delay = engine::Random::uniformFloat(2.0f, 3.0f);
    // Comes last so that this cat's delay wins over the one set by its pattern.
    if (_catId == SLOW_CAT_ID)
        delay = SLOW_CAT_DELAY;
    return finish(animation, delay, name);
}

// Both ends are included. The cache name leaves out closeWithFirst, so a given range must be asked
// for with the same flag each time, or the first version built is returned.
engine::Animation* CatSprite::loadAnimation(int first, int last, bool closeWithFirst) {
    const std::string name = rangeName(_catId, _phase, first, last);
    if (engine::Animation* animation = cached(name))
        return animation;
    engine::ValueMap cat = catRecord();
    if (cat.empty())
        return nullptr;
    const std::string filename = KZMapAt(cat, "filename").asString();
    phaseFrameCount(cat, _phase);

    engine::Animation* animation = engine::Animation::create();
    for (int number = first; number <= last; ++number)
        addFrame(animation, phaseFrameName(filename, _phase, number));
    if (closeWithFirst)
        addFrame(animation, phaseFrameName(filename, _phase, 1));
    return finish(animation, FRAME_DELAY, name);
}

// Plays the separate "_d" pictures and closes on the first picture of phase 3: with a
// reverse_frame_number of 2 and filename "cat" that is cat_d1, cat_d2, cat_c1. Other phases and
// patterns get null, which callers take as having no way back.
engine::Animation* CatSprite::loadReverseAnimation() {
    if (_phase != 3)
        return nullptr;
    const std::string name = animationName(_catId, _phase) + "_reverse";
    if (engine::Animation* animation = cached(name))
        return animation;
    engine::ValueMap cat = catRecord();
    if (cat.empty())
        return nullptr;
    const int pattern = KZMapAt(cat, "animation_pattern").asInt();
    if (pattern != 2 && pattern != 4)
        return nullptr;
    const std::string filename = KZMapAt(cat, "filename").asString();
    const int count = KZMapAt(cat, "reverse_frame_number").asInt();

    engine::Animation* animation = engine::Animation::create();
    for (int number = 1; number <= count; ++number)
        addFrame(animation, reverseFrameName(filename, number));
    addFrame(animation, phaseFrameName(filename, 3, 1));
    return finish(animation, FRAME_DELAY, name);
}

// Needs no pictures of its own: it walks the phase 3 pictures downwards, so from 4 down to 3 shows
// c4, then c3. It serves pattern 6 alone, and from must not be below downTo.
engine::Animation* CatSprite::loadReverseAnimation(int from, int downTo) {
    if (_phase != 3)
        return nullptr;
    const std::string name = rangeName(_catId, _phase, from, downTo) + "_reverse";
    if (engine::Animation* animation = cached(name))
        return animation;
    engine::ValueMap cat = catRecord();
    if (cat.empty())
        return nullptr;
    if (KZMapAt(cat, "animation_pattern").asInt() != 6)
        return nullptr;
    const std::string filename = KZMapAt(cat, "filename").asString();

    engine::Animation* animation = engine::Animation::create();
    for (int number = from; number >= downTo; --number)
        addFrame(animation, phaseFrameName(filename, 3, number));
    return finish(animation, FRAME_DELAY, name);
}

// Built anew on each call, without a cache lookup, because the number of sways differs from run to
// run.
engine::Animation* CatSprite::loadAnimationSpecial1() {
    engine::ValueMap cat = catRecord();
    if (cat.empty())
        return nullptr;
    const std::string filename = KZMapAt(cat, "filename").asString();
    const int count = phaseFrameCount(cat, _phase);

    engine::Animation* animation = engine::Animation::create();
    for (int number = 1; number <= count; ++number)
        addFrame(animation, phaseFrameName(filename, _phase, number));
    if (_phase == 3) {
        // The grown cat sways between its last two pictures a few times.
        const int pairs = engine::Random::uniformInt(5, 10);
        const std::string before = phaseFrameName(filename, 3, count - 1);
        const std::string last = phaseFrameName(filename, 3, count);
        // With 8 pictures and 5 pairs, c7 and c8 alternate for 10 more frames, one second at the
        // normal delay. A missing picture ends the swaying.
        for (int pair = 0; pair < pairs; ++pair) {
            if (!hasFrame(before))
                break;
            addFrame(animation, before);
            if (!hasFrame(last))
                break;
            addFrame(animation, last);
        }
    }
    addFrame(animation, reverseFrameName(filename, 1));
    addFrame(animation, reverseFrameName(filename, 2));
    addFrame(animation, phaseFrameName(filename, 3, 1));
    return finish(animation, FRAME_DELAY, "");
}

// Links a chain: the call to next is the last step, made once the steps have finished. The steps
// must therefore be finite, and since next runs from the action and not from within this method,
// endless chains don't deepen the stack.
void CatSprite::runThenCall(const std::vector<engine::FiniteTimeAction*>& steps,
                            void (CatSprite::*next)()) {
    std::vector<engine::FiniteTimeAction*> actions = steps;
    actions.push_back(engine::CallFunc::create([this, next] { (this->*next)(); }));
    runAction(engine::Sequence::create(actions));
}

// Waits 0.1 to 6 seconds, plays once and starts over with a new pause.
void CatSprite::animate() {
    engine::Animation* animation = loadAnimation();
    if (!animation)
        return;
    runThenCall({engine::DelayTime::create(tenths(1, 60)), engine::Animate::create(animation)},
                &CatSprite::animate);
}

void CatSprite::loopAnimate() {
    engine::Animation* animation = loadAnimation();
    if (!animation)
        return;
    // An endless action can't be a step of a sequence, so this one runs directly, without
    // runThenCall.
    runAction(engine::RepeatForever::create(engine::Animate::create(animation)));
}

// The forward half of a back-and-forth cycle: after 2 to 24 seconds the run plays, and
// onReverseDue hands over to the way back.
void CatSprite::onceAnimate() {
    engine::Animation* animation = loadAnimation();
    if (!animation)
        return;
    runThenCall({engine::DelayTime::create(tenths(20, 240)), engine::Animate::create(animation)},
                &CatSprite::onReverseDue);
}

void CatSprite::onReverseDue() {
    // Set before the pause of the way back, so a restart during it resumes with the reverse run
    // and not the forward one.
    _reversed = true;
    reverseAnimate();
}

void CatSprite::reverseAnimate() {
    engine::Animation* animation = loadReverseAnimation();
    if (!animation) {
        // Below phase 3 the cat keeps its last picture until its picture changes.
        _reversed = false;
        return;
    }
    runThenCall({engine::DelayTime::create(tenths(10, 60)), engine::Animate::create(animation)},
                &CatSprite::onForwardDue);
}

// Closes the cycle; clearing the flag makes a restart begin with the forward run again.
void CatSprite::onForwardDue() {
    _reversed = false;
    onceAnimate();
}

void CatSprite::randomTimesLoopAnimate() {
    const float pause = tenths(1, 60);
    engine::Animation* animation = loadAnimationSpecial1();
    if (!animation)
        return;
    runThenCall({engine::DelayTime::create(pause), engine::Animate::create(animation)},
                &CatSprite::randomTimesLoopAnimate);
}

// Plays the run 2 to 8 times, adds the way back where one loads, and goes straight into the next
// round without a pause.
void CatSprite::randomActionAnimate() {
    engine::Animation* animation = loadAnimation();
    if (!animation)
        return;
    const unsigned int times = static_cast<unsigned int>(engine::Random::uniformInt(2, 8));
    std::vector<engine::FiniteTimeAction*> steps{
        engine::Repeat::create(engine::Animate::create(animation), times)};
    if (engine::Animation* reverse = loadReverseAnimation())
        steps.push_back(engine::Animate::create(reverse));
    runThenCall(steps, &CatSprite::randomActionAnimate);
}

// Each round reads the state left by the last and stores the next one before playing. From 0 or 1
// the whole run plays and leads to 2; there an even draw picks pictures 4 to 5, leading to 3, or 2
// down to 1, leading to 1; from 3, pictures 4 down to 3 lead back to 2. Outside phase 3 the
// downward runs are null, so the chain ends at the first of them.
void CatSprite::haveTeaAnimate() {
    const int state = _animState;
    engine::Animation* animation = nullptr;
    if (state <= 1) {
        _animState = 2;
        animation = loadAnimation();
    } else if (state == 3) {
        _animState = 2;
        animation = loadReverseAnimation(4, 3);
    } else if (engine::Random::uniformInt(0, 1) == 0) {
        _animState = 3;
        animation = loadAnimation(4, 5, false);
    } else {
        _animState = 1;
        animation = loadReverseAnimation(2, 1);
    }
    if (!animation)
        return;
    std::vector<engine::FiniteTimeAction*> steps;
    // Just the very first round waits beforehand; later ones follow the 2 to 5 second pause that
    // closes the round before.
    if (state == 0)
        steps.push_back(engine::DelayTime::create(tenths(20, 50)));
    steps.push_back(engine::Animate::create(animation));
    steps.push_back(engine::DelayTime::create(tenths(20, 50)));
    runThenCall(steps, &CatSprite::haveTeaAnimate);
}

// The states form a ring. State 1 plays the whole run 2 to 5 times, state 2 plays pictures 8 to
// 12, and state 3 plays 13 to 15 and returns to the first picture; then 1 follows again.
void CatSprite::bootsAnimate() {
    const int state = _animState;
    if (state <= 0) {
        const int draw = engine::Random::uniformInt(1, 100);
        // Picks the entry point of the ring: draws 1 to 33 give 3, 34 to 66 give 2 and 67 to 100
        // give 1.
        _animState = draw <= 33 ? 3 : (draw <= 66 ? 2 : 1);
    }
    float pause = tenths(20, 50);
    engine::FiniteTimeAction* play = nullptr;
    if (_animState == 1) {
        _animState = 2;
        engine::Animation* animation = loadAnimation();
        if (animation) {
            const unsigned int times = static_cast<unsigned int>(engine::Random::uniformInt(2, 5));
            play = engine::Repeat::create(engine::Animate::create(animation), times);
        }
    } else if (_animState == 3) {
        _animState = 1;
        engine::Animation* animation = loadAnimation(13, 15, true);
        // Divided by 100, not 10: 0.2 to 0.5 seconds, so the whole run follows this one quickly.
        pause = engine::Random::uniformInt(20, 50) / 100.0f;
        if (animation)
            play = engine::Animate::create(animation);
    } else {
        _animState = 3;
        engine::Animation* animation = loadAnimation(8, 12, false);
        if (animation)
            play = engine::Animate::create(animation);
    }
    // Without frames the chain ends here, though _animState has already moved on.
    if (!play)
        return;
    std::vector<engine::FiniteTimeAction*> steps;
    if (state == 0 && _animState == 1)
        steps.push_back(engine::DelayTime::create(tenths(20, 50)));
    steps.push_back(play);
    steps.push_back(engine::DelayTime::create(pause));
    runThenCall(steps, &CatSprite::bootsAnimate);
}
