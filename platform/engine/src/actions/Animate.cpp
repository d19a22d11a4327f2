/*
 * Plays an Animation on a Sprite by turning progress into a loop number and a place within that
 * loop, then showing the last frame whose start time has passed. The frame start times are worked
 * out once as fractions of a single loop. Starting the action may save the sprite's current frame,
 * and stop puts it back.
 */
#include "engine/actions/Animate.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/draw/Sprite.h"
#include "engine/frames/SpriteFrame.h"

namespace engine {

Animate* Animate::create(Animation* animation) {
    return engine::autoreleased(
        new Animate(), [&](Animate* animate) { return animate->initWithAnimation(animation); });
}

bool Animate::initWithAnimation(Animation* animation) {
    if (!animation) {
        log("Animate: no animation");
        return false;
    }
    _animation = animation;
    _animation->retain();
    const float totalUnits = animation->getTotalDelayUnits();
    double units = 0;
    for (const AnimationFrame* frame : animation->getFrames()) {
        // Delays of 1, 1 and 2 units give starts of 0, 0.25 and 0.5. If the total is zero all
        // starts are 0, and update goes straight to the last frame.
        _frameStarts.push_back(totalUnits > 0 ? units / totalUnits : 0);
        units += frame->getDelayUnits();
    }
    return initWithDuration(animation->getDuration() * static_cast<float>(animation->getLoops()));
}

Animate::~Animate() {
    if (_originalFrame)
        _originalFrame->release();
    if (_animation)
        _animation->release();
}

void Animate::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _sprite = dynamic_cast<Sprite*>(target);
    if (target && !_sprite)
        log("Animate: the target is not a sprite");
    // A restart without a stop in between would otherwise leak the frame saved by the earlier run.
    if (_originalFrame)
        _originalFrame->release();
    _originalFrame = nullptr;
    if (_sprite && _animation->getRestoreOriginalFrame()) {
        _originalFrame = _sprite->getSpriteFrame();
        if (_originalFrame)
            _originalFrame->retain();
    }
    _frameIndex = -1;
    _loopsShown = 0;
}

void Animate::stop() {
    if (_sprite && _originalFrame)
        _sprite->setSpriteFrame(_originalFrame);
    if (_originalFrame)
        _originalFrame->release();
    _originalFrame = nullptr;
    // With no sprite, a late update does nothing and cannot overwrite the restored frame.
    _sprite = nullptr;
    ActionInterval::stop();
}

void Animate::update(float t) {
    if (!_sprite || _frameStarts.empty())
        return;
    const unsigned int loops = std::max(1u, _animation->getLoops());
    // From t = 1 on, stay at the end of the last loop; the formula below would wrap round to the
    // first frame of one loop too many.
    unsigned long long loop = loops - 1;
    double local = 1;
    if (t < 1) {
        // With 2 loops, t = 0.75 gives 1.5: loop 1, halfway through. Negative t from an easing
        // counts as 0.
        double progress = std::max(0.0f, t) * static_cast<double>(loops);
        loop = static_cast<unsigned long long>(progress);
        local = progress - static_cast<double>(loop);
    }
    if (loop != _loopsShown) {
        _loopsShown = loop;
        _frameIndex = -1;  // each run starts again from its first frame
    }
    // The last frame whose start has come (a hair early, as float frame times arrive).
    auto next = std::upper_bound(_frameStarts.begin(), _frameStarts.end(), local + 1e-6);
    int index = static_cast<int>(next - _frameStarts.begin()) - 1;
    if (index >= 0 && index != _frameIndex)
        showFrame(index);
}

// The index is recorded even if the entry has no sprite frame; the sprite then keeps its present
// picture.
void Animate::showFrame(int index) {
    _frameIndex = index;
    SpriteFrame* frame = _animation->getFrames()[static_cast<size_t>(index)]->getSpriteFrame();
    if (frame)
        _sprite->setSpriteFrame(frame);
}

// The copy shares the same Animation, whereas reverse builds a new one from cloned frames.
Animate* Animate::clone() const {
    return create(_animation);
}

Animate* Animate::reverse() const {
    std::vector<AnimationFrame*> frames;
    const auto& forward = _animation->getFrames();
    for (auto it = forward.rbegin(); it != forward.rend(); ++it)
        frames.push_back((*it)->clone());
    Animation* backward =
        Animation::create(frames, _animation->getDelayPerUnit(), _animation->getLoops());
    // Animation::create takes no such flag, so it has to be carried over separately.
    backward->setRestoreOriginalFrame(_animation->getRestoreOriginalFrame());
    return create(backward);
}

}  // namespace engine
