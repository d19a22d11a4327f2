#pragma once

#include <string>
#include <vector>

#include "engine/base/Value.h"
#include "engine/draw/Sprite.h"

namespace engine {
class Animation;
class FiniteTimeAction;
class SpriteFrame;
}  // namespace engine

// A cat standing on a plot (or in the house): knows its cat and growth phase and plays the
// cat's idle animation, chosen by the cat's animation pattern.
class CatSprite : public engine::Sprite {
public:
    ENGINE_CREATE_FUNC(CatSprite)
    static CatSprite* createWithSpriteFrame(engine::SpriteFrame* frame);
    // Null (one log line) when the sprite-frame cache has no such frame.
    static CatSprite* createWithSpriteFrameName(const std::string& frameName);

    virtual int getCatId() const;
    virtual void setCatId(int catId);
    virtual int getPhase() const;
    virtual void setPhase(int phase);

    // Stops every action and starts the idle animation of the cat and phase.
    void startAnimation();
    // Stops every action, the picture's fades too, and leaves the cat fully shown: a fade
    // cut short must not leave it half (or not at all) visible.
    void stopAnimation();

    engine::Animation* loadAnimation();
    engine::Animation* loadAnimation(int first, int last, bool closeWithFirst);
    engine::Animation* loadReverseAnimation();
    engine::Animation* loadReverseAnimation(int from, int downTo);
    engine::Animation* loadAnimationSpecial1();

    void animate();
    void loopAnimate();
    void onceAnimate();
    void reverseAnimate();
    void randomTimesLoopAnimate();
    void randomActionAnimate();
    void haveTeaAnimate();
    void bootsAnimate();

    bool isReversed() const { return _reversed; }
    int getAnimState() const { return _animState; }

protected:
    CatSprite() = default;

private:
    engine::ValueMap catRecord() const;
    // Runs the steps, then the next pattern step.
    void runThenCall(const std::vector<engine::FiniteTimeAction*>& steps,
                     void (CatSprite::*next)());
    void onReverseDue();
    void onForwardDue();

    int _catId = 0;
    int _phase = 0;
    bool _reversed = false;
    int _animState = 0;
};
