/*
 * Covers the visible area with a translucent black layer and plays an animation whose end removes
 * the overlay. init builds the dimming; onEnter adds the sprite and starts one of two timed
 * endings, on the sprite when both the frame and the animation are found, on the layer itself
 * otherwise.
 */
#include "common/LoadingLayer.h"

#include "engine/actions/Actions.h"
#include "engine/actions/Animate.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/draw/Sprite.h"

#include "common/Display.h"

namespace {

// The safety end when the animation is not in the cache: as long as its runs would last
// (nine frames of 0.1 s).
constexpr float FALLBACK_RUN_SECONDS = 0.9f;

}  // namespace

bool LoadingLayer::init() {
    if (!TouchLayer::init())
        return false;
    engine::Director* director = engine::Director::getInstance();
    engine::Size visible = director->getVisibleSize();
    engine::LayerColor* dim = engine::LayerColor::create(engine::Color4B(0, 0, 0, DIM_OPACITY),
                                                         visible.width, visible.height);
    dim->setPosition(director->getVisibleOrigin());
    addChild(dim);
    return true;
}

void LoadingLayer::onEnter() {
    TouchLayer::onEnter();
    // Used by exactly one of the two endings below, because the first one returns.
    auto* end = engine::CallFunc::create([this] { removeFromParent(); });
    engine::Sprite* sprite = engine::Sprite::createWithSpriteFrameName(LOADING_FRAME);
    engine::Animation* animation =
        engine::AnimationCache::getInstance()->getAnimation(LOADING_ANIMATION);
    if (sprite) {
        sprite->setPosition(Display::getCenter());
        addChild(sprite);
    }
    if (sprite && animation) {
        sprite->runAction(engine::Sequence::create(
            engine::Repeat::create(engine::Animate::create(animation), LOADING_RUNS), end,
            nullptr));
        return;
    }
    // Also reached when only the animation is missing, in which case the sprite is shown standing
    // still. The wait is 0.9 s times 300 runs, or 270 s.
    engine::log("LoadingLayer: no loading animation, ending by the clock");
    runAction(engine::Sequence::create(
        engine::DelayTime::create(FALLBACK_RUN_SECONDS * LOADING_RUNS), end, nullptr));
}
