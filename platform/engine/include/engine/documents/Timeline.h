#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Action.h"

namespace engine {

struct TimelineData;

// A screen document's key-frame animation, played on the node that runs it at 60 frames
// per second times its speed. Each track names the node it moves: empty for the target
// itself, else the target when the name is the target's own, else the nearest descendant
// of that name; tracks whose node is not there are skipped. Values tween from one key to
// the next along the earlier key's ease and hold before the first key and after the last;
// "visible" and "frame" keys change in steps. Run a clone (or a new timeline) on every node
// that plays it.
//
// Running it does not start it: gotoFrameAndPlay() does, before or after runAction(). It
// stays on its node until stopped, so the game may hold it and play it again: one that does
// not loop holds its end frame when it gets there, a looping one starts its range again.
class Timeline : public Action {
public:
    static constexpr double FRAMES_PER_SECOND = 60;

    // An autoreleased timeline over shared key data (made by the document loader).
    static Timeline* create(std::shared_ptr<const TimelineData> data);
    ~Timeline() override;

    Timeline* clone() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void step(float dt) override;
    bool isDone() const override { return false; }

    // Plays from the frame to the end frame; loops as the document says.
    void gotoFrameAndPlay(int startFrame);
    void gotoFrameAndPlay(int startFrame, bool loop);
    // Plays [startFrame, endFrame]; looping starts again at startFrame.
    void gotoFrameAndPlay(int startFrame, int endFrame, bool loop);
    // Shows the frame and holds it.
    void gotoFrameAndPause(int frame);
    void pause() { _playing = false; }
    void resume();
    bool isPlaying() const { return _playing; }

    // The frame shown now (whole frames).
    int getCurrentFrame() const;
    int getStartFrame() const { return _startFrame; }
    int getEndFrame() const { return _endFrame; }
    // Frames of the whole timeline.
    int getDuration() const;
    // Whether the document asks for looping.
    bool isDocumentLoop() const;
    bool isLooping() const { return _loop; }
    // Frames per second scale; the document's "speed" to begin with.
    void setTimeSpeed(float speed) { _speed = speed; }
    float getTimeSpeed() const { return _speed; }

    // Called every time the end frame is reached (each turn when looping). The callable may
    // stop the timeline, replay it or remove the target.
    void setLastFrameCallFunc(const std::function<void()>& callback) {
        _lastFrameCallback = callback;
    }
    void clearLastFrameCallFunc() { _lastFrameCallback = nullptr; }

protected:
    Timeline() = default;
    // Sets every track's node to its value at the frame.
    void applyFrame(double frame);
    void reachEnd();

    std::shared_ptr<const TimelineData> _data;
    double _frame = 0;
    int _startFrame = 0;
    int _endFrame = 0;
    bool _loop = false;
    bool _playing = false;
    bool _hasFrame = false;  // a goto chose a frame to show
    float _speed = 1;
    // Per track: the key last applied for properties that change in steps (-1: none yet).
    std::vector<int> _appliedKeys;
    std::function<void()> _lastFrameCallback;
};

}  // namespace engine
