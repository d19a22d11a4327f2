#include "engine/frames/Animation.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/frames/SpriteFrame.h"

namespace engine {

// --- AnimationFrame -------------------------------------------------------------------

AnimationFrame* AnimationFrame::create(SpriteFrame* frame, float delayUnits) {
    if (!frame) {
        log("AnimationFrame: no sprite frame");
        return nullptr;
    }
    auto* animationFrame = new AnimationFrame();
    animationFrame->setSpriteFrame(frame);
    animationFrame->_delayUnits = delayUnits;
    animationFrame->autorelease();
    return animationFrame;
}

AnimationFrame::~AnimationFrame() {
    if (_frame)
        _frame->release();
}

void AnimationFrame::setSpriteFrame(SpriteFrame* frame) {
    if (frame)
        frame->retain();
    if (_frame)
        _frame->release();
    _frame = frame;
}

AnimationFrame* AnimationFrame::clone() const {
    return create(_frame, _delayUnits);
}

// --- Animation ------------------------------------------------------------------------

Animation* Animation::create() {
    auto* animation = new Animation();
    animation->autorelease();
    return animation;
}

Animation* Animation::create(const std::vector<AnimationFrame*>& frames, float delayPerUnit,
                             unsigned int loops) {
    Animation* animation = create();
    for (AnimationFrame* frame : frames)
        animation->addFrame(frame);
    animation->_delayPerUnit = delayPerUnit;
    animation->_loops = loops;
    return animation;
}

Animation* Animation::createWithSpriteFrames(const std::vector<SpriteFrame*>& frames,
                                             float delayPerUnit, unsigned int loops) {
    Animation* animation = create();
    for (SpriteFrame* frame : frames)
        animation->addSpriteFrame(frame);
    animation->_delayPerUnit = delayPerUnit;
    animation->_loops = loops;
    return animation;
}

Animation::~Animation() {
    for (AnimationFrame* frame : _frames)
        frame->release();
}

void Animation::addSpriteFrame(SpriteFrame* frame) {
    if (!frame) {
        log("Animation: null sprite frame not added");
        return;
    }
    addFrame(AnimationFrame::create(frame, 1));
}

void Animation::addFrame(AnimationFrame* frame) {
    if (!frame) {
        log("Animation: null frame not added");
        return;
    }
    frame->retain();
    _frames.push_back(frame);
    _totalDelayUnits += frame->getDelayUnits();
}

Animation* Animation::clone() const {
    std::vector<AnimationFrame*> frames;
    for (const AnimationFrame* frame : _frames)
        frames.push_back(frame->clone());
    Animation* copy = create(frames, _delayPerUnit, _loops);
    copy->_restoreOriginalFrame = _restoreOriginalFrame;
    return copy;
}

}  // namespace engine
