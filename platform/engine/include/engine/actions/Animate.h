#pragma once

#include <vector>

#include "engine/core/Action.h"
#include "engine/frames/Animation.h"

namespace engine {

class Sprite;
class SpriteFrame;

// Shows an animation's frames on a Sprite target; lasts frames x delay x loops.
class Animate : public ActionInterval {
public:
    // Null (one log line) for a null animation.
    static Animate* create(Animation* animation);
    ~Animate() override;

    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    Animate* clone() const override;
    Animate* reverse() const override;
    Animation* getAnimation() const { return _animation; }
    // Index of the frame shown last, -1 before the first.
    int getCurrentFrameIndex() const { return _frameIndex; }

private:
    bool initWithAnimation(Animation* animation);
    void showFrame(int index);
    Animation* _animation = nullptr;
    std::vector<double> _frameStarts;  // each frame's start as a fraction of one run
    Sprite* _sprite = nullptr;         // the target as a sprite, null for other nodes
    SpriteFrame* _originalFrame = nullptr;
    int _frameIndex = -1;
    unsigned long long _loopsShown = 0;
};

}  // namespace engine
