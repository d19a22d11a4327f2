/*
 * Plays keyed tracks from shared TimelineData on a target node and its descendants. The goto
 * methods set the position and range, step advances the position by time, and both end in
 * applyFrame, which finds each track's node and sets its property. Tweened properties are written
 * on each application, while stepped ones are written only when their key changes, as remembered
 * per track in _appliedKeys. Resetting that list to -1 forces the stepped ones to be written
 * again.
 */
#include "engine/documents/Timeline.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <deque>

#include "engine/core/Node.h"
#include "engine/draw/Sprite.h"
#include "engine/frames/SpriteFrameCache.h"

#include "TimelineData.h"
#include "WidgetSupport.h"

namespace engine {

namespace {

// Sixty steps of 1/60 s reach frame 60 despite rounding.
constexpr double FRAME_TOLERANCE = 1e-4;

// The track's node under the target: the target itself for an empty name or its own name,
// else the nearest descendant of that name.
Node* findTrackNode(Node* target, const std::string& name) {
    if (name.empty() || target->getName() == name) {
        return target;
    }
    // A breadth-first walk meets shallower nodes first; at equal depth the order of the children
    // decides.
    std::deque<Node*> queue(target->getChildren().begin(), target->getChildren().end());
    while (!queue.empty()) {
        Node* node = queue.front();
        queue.pop_front();
        if (node->getName() == name) {
            return node;
        }
        queue.insert(queue.end(), node->getChildren().begin(), node->getChildren().end());
    }
    return nullptr;
}

// The last key at or before the frame (the first key before it begins).
size_t keyInForce(const std::vector<TimelineKey>& keys, double frame) {
    size_t index = 0;
    // Needs keys in ascending frame order. With keys at 0, 10 and 20, frame 9.9 gives index 0, but
    // 9.99995 gives 1 because of the tolerance. Of several keys on one frame the last is taken.
    while (index + 1 < keys.size() && keys[index + 1].frame <= frame + FRAME_TOLERANCE) {
        ++index;
    }
    return index;
}

// The tweened numbers at the frame: held before the first key and after the last.
void tween(const std::vector<TimelineKey>& keys, double frame, float* out) {
    // The track must have at least one key, since keys[0] is read even before the first key
    // begins.
    size_t i = keyInForce(keys, frame);
    const TimelineKey& from = keys[i];
    if (i + 1 >= keys.size() || frame <= from.frame) {
        std::copy(std::begin(from.numbers), std::end(from.numbers), out);
        return;
    }
    const TimelineKey& to = keys[i + 1];
    // The divisor is positive here: the frame is past from, and keyInForce stopped because to is
    // later still. From 0 at frame 0 to 100 at frame 10, frame 2.5 gives t = 0.25, and 25 if the
    // easing leaves t unchanged.
    float t = static_cast<float>((frame - from.frame) / (to.frame - from.frame));
    float eased = easeValue(from.ease, std::clamp(t, 0.0f, 1.0f));
    for (int c = 0; c < 3; ++c) {
        out[c] = from.numbers[c] + (to.numbers[c] - from.numbers[c]) * eased;
    }
}

// Clamped before rounding: lround has no answer for a value beyond long (or NaN, read as 0).
uint8_t toByte(float value) {
    // The negated test also catches NaN, for which every comparison is false.
    if (!(value > 0)) {
        return 0;
    }
    return static_cast<uint8_t>(value >= 255 ? 255 : std::lround(value));
}

void showFrame(Node* node, const std::string& name) {
    if (auto* sprite = dynamic_cast<Sprite*>(node)) {
        // A cached sprite frame of this name is preferred; otherwise the name is taken as a
        // texture.
        if (SpriteFrameCache::getInstance()->getSpriteFrameByName(name)) {
            sprite->setSpriteFrame(name);
        } else {
            sprite->setTexture(name);
        }
        return;
    }
    documents::showWidgetFrame(node, name);
}

// v must hold three numbers, though scalar properties use just the first. Stepped properties do
// not come here; applyFrame handles them.
void applyTweened(Node* node, TrackProperty property, const float* v) {
    switch (property) {
        case TrackProperty::POSITION:
            node->setPosition(v[0], v[1]);
            break;
        case TrackProperty::SCALE:
            node->setScale(v[0], v[1]);
            break;
        case TrackProperty::ROTATION:
            node->setRotation(v[0]);
            break;
        case TrackProperty::OPACITY:
            node->setOpacity(toByte(v[0]));
            break;
        case TrackProperty::COLOR:
            node->setColor(Color3B(toByte(v[0]), toByte(v[1]), toByte(v[2])));
            break;
        default:
            break;
    }
}

}  // namespace

Timeline* Timeline::create(std::shared_ptr<const TimelineData> data) {
    auto* timeline = new Timeline();
    // Null data is replaced by default data, because the other methods use _data without a check.
    timeline->_data = data ? std::move(data) : std::make_shared<TimelineData>();
    timeline->_speed = timeline->_data->speed;
    timeline->_loop = timeline->_data->loop;
    timeline->_endFrame = timeline->_data->duration;
    // One entry per track, holding the index of the last key applied; -1 matches no key.
    timeline->_appliedKeys.assign(timeline->_data->tracks.size(), -1);
    timeline->autorelease();
    return timeline;
}

Timeline::~Timeline() = default;

// The copy shares the data and takes over the current speed, but its position, range and loop
// setting start afresh from the document, and the last-frame callback is not carried over.
Timeline* Timeline::clone() const {
    Timeline* copy = create(_data);
    copy->_speed = _speed;
    return copy;
}

void Timeline::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    // The new target has received none of the keys yet, so the old record must not suppress them.
    // A frame chosen before there was a target is shown now.
    std::fill(_appliedKeys.begin(), _appliedKeys.end(), -1);
    if (_hasFrame) {
        applyFrame(_frame);
    }
}

void Timeline::stop() {
    _playing = false;
    Action::stop();
}

void Timeline::gotoFrameAndPlay(int startFrame) {
    gotoFrameAndPlay(startFrame, _data->loop);
}

void Timeline::gotoFrameAndPlay(int startFrame, bool loop) {
    gotoFrameAndPlay(startFrame, getDuration(), loop);
}

void Timeline::gotoFrameAndPlay(int startFrame, int endFrame, bool loop) {
    // Keeps 0 <= start <= end: start 50 with end 30 becomes 30 to 30, and a negative end becomes 0
    // to 0.
    _startFrame = std::clamp(startFrame, 0, std::max(0, endFrame));
    _endFrame = std::max(_startFrame, endFrame);
    _loop = loop;
    _frame = _startFrame;
    _playing = true;
    _hasFrame = true;
    std::fill(_appliedKeys.begin(), _appliedKeys.end(), -1);
    if (_target) {
        applyFrame(_frame);
    }
}

// Leaves the play range and loop setting alone, so resume continues towards the same end. The
// frame is not limited to the duration.
void Timeline::gotoFrameAndPause(int frame) {
    _frame = std::max(0, frame);
    _playing = false;
    _hasFrame = true;
    if (_target) {
        applyFrame(_frame);
    }
}

// Does nothing until a goto method has chosen a frame.
void Timeline::resume() {
    if (_hasFrame) {
        _playing = true;
    }
}

// Returns whole frames: 12.7 gives 12, while 59.99995 counts as 60 thanks to the tolerance.
int Timeline::getCurrentFrame() const {
    // A huge or negative speed from a document can run the frame past any int.
    double frame = std::floor(_frame + FRAME_TOLERANCE);
    return static_cast<int>(
        std::clamp(frame, static_cast<double>(INT_MIN), static_cast<double>(INT_MAX)));
}

int Timeline::getDuration() const {
    return _data->duration;
}

bool Timeline::isDocumentLoop() const {
    return _data->loop;
}

void Timeline::step(float dt) {
    if (!_playing || !_target) {
        return;
    }
    // A negative dt counts as zero.
    _frame += std::max(0.0f, dt) * FRAMES_PER_SECOND * _speed;
    // The tolerance ends the run on the intended step when rounding leaves the position at, say,
    // 59.99995 of 60.
    if (_frame + FRAME_TOLERANCE >= _endFrame) {
        reachEnd();
        return;
    }
    applyFrame(_frame);
}

// Runs at most once per step, so the callback fires once even if a long step covers several loops.
void Timeline::reachEnd() {
    if (_loop) {
        double span = _endFrame - _startFrame;
        double over = std::max(0.0, _frame - _endFrame);
        // Carries the overshoot into the next pass to keep the timing even. With a range of 10 to
        // 40 and frame 47, over is 7, span is 30 and the new frame is 17. An empty range returns
        // to its start, as fmod by zero gives NaN.
        _frame = span > 0 ? _startFrame + std::fmod(over, span) : _startFrame;
        std::fill(_appliedKeys.begin(), _appliedKeys.end(), -1);
    } else {
        // Lands exactly on the end, so the last frame is shown even when the step went past it.
        _frame = _endFrame;
        _playing = false;
    }
    applyFrame(_frame);
    // The callable may replay, stop or drop this timeline: call a copy, last.
    if (_lastFrameCallback) {
        auto callback = _lastFrameCallback;
        callback();
    }
}

void Timeline::applyFrame(double frame) {
    if (!_target) {
        return;
    }
    const auto& tracks = _data->tracks;
    for (size_t i = 0; i < tracks.size(); ++i) {
        const TimelineTrack& track = tracks[i];
        // Nodes are looked up again on each call, so tracks follow changes to the tree. A track
        // without a node is passed over and its key stays unrecorded, to be applied if the node
        // appears later.
        Node* node = findTrackNode(_target, track.node);
        if (!node) {
            continue;
        }
        if (!documents::isSteppedProperty(track.property)) {
            float values[3];
            tween(track.keys, frame, values);
            applyTweened(node, track.property, values);
            continue;
        }
        int key = static_cast<int>(keyInForce(track.keys, frame));
        // Skipping an unchanged key avoids setting the same picture again on each step, and leaves
        // alone a visibility that other code has changed since.
        if (_appliedKeys[i] == key) {
            continue;
        }
        _appliedKeys[i] = key;
        if (track.property == TrackProperty::VISIBLE) {
            node->setVisible(track.keys[key].flag);
        } else {
            showFrame(node, track.keys[key].text);
        }
    }
}

}  // namespace engine
