#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "engine/base/Ref.h"

namespace engine {

class SpriteFrame;

// One picture of an animation, shown for `delayUnits` times the animation's delay.
class AnimationFrame : public Ref {
public:
    static AnimationFrame* create(SpriteFrame* frame, float delayUnits);
    ~AnimationFrame() override;
    SpriteFrame* getSpriteFrame() const { return _frame; }
    void setSpriteFrame(SpriteFrame* frame);
    float getDelayUnits() const { return _delayUnits; }
    void setDelayUnits(float units) { _delayUnits = units; }
    AnimationFrame* clone() const;

private:
    AnimationFrame() = default;
    SpriteFrame* _frame = nullptr;
    float _delayUnits = 1;
};

// Frames with their delays; one run shows every frame once, `loops` runs make one play.
class Animation : public Ref {
public:
    static Animation* create();
    static Animation* create(const std::vector<AnimationFrame*>& frames, float delayPerUnit,
                             unsigned int loops = 1);
    // Each frame one delay unit long. Null frames are skipped with a log line.
    static Animation* createWithSpriteFrames(const std::vector<SpriteFrame*>& frames,
                                             float delayPerUnit = 0, unsigned int loops = 1);
    ~Animation() override;

    // A null frame logs one line and adds nothing.
    void addSpriteFrame(SpriteFrame* frame);
    void addFrame(AnimationFrame* frame);
    const std::vector<AnimationFrame*>& getFrames() const { return _frames; }
    size_t getFrameCount() const { return _frames.size(); }

    float getDelayPerUnit() const { return _delayPerUnit; }
    void setDelayPerUnit(float seconds) { _delayPerUnit = seconds; }
    float getTotalDelayUnits() const { return _totalDelayUnits; }
    unsigned int getLoops() const { return _loops; }
    void setLoops(unsigned int loops) { _loops = loops; }
    // Whether an Animate puts back the sprite's earlier frame when it stops.
    bool getRestoreOriginalFrame() const { return _restoreOriginalFrame; }
    void setRestoreOriginalFrame(bool restore) { _restoreOriginalFrame = restore; }
    // Seconds of one run (all frames once).
    float getDuration() const { return _totalDelayUnits * _delayPerUnit; }
    Animation* clone() const;

private:
    Animation() = default;
    std::vector<AnimationFrame*> _frames;
    float _delayPerUnit = 0;
    float _totalDelayUnits = 0;
    unsigned int _loops = 1;
    bool _restoreOriginalFrame = false;
};

// Animations by name, kept until removed.
class AnimationCache {
public:
    static AnimationCache* getInstance();
    // Empties the cache (tests start from nothing).
    static void destroyInstance();

    // Retains the animation, replacing any under that name. Null logs one line.
    void addAnimation(Animation* animation, const std::string& name);
    // Null (one log line) when nothing has that name.
    Animation* getAnimation(const std::string& name) const;
    bool hasAnimation(const std::string& name) const;
    void removeAnimation(const std::string& name);
    void clear();
    size_t getAnimationCount() const { return _animations.size(); }

private:
    AnimationCache() = default;
    ~AnimationCache();
    std::unordered_map<std::string, Animation*> _animations;
};

}  // namespace engine
