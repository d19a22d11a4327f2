#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/actions/ActionEase.h"
#include "engine/base/Value.h"

namespace engine {

enum class TrackProperty { POSITION, SCALE, ROTATION, OPACITY, VISIBLE, FRAME, COLOR };

struct TimelineKey {
    double frame = 0;
    float numbers[3] = {0, 0, 0};        // position x y, scale x y, rotation, opacity, colour r g b
    bool flag = false;                   // visible
    std::string text;                    // frame: a sprite-frame name or a picture file
    EaseCurve ease = EaseCurve::LINEAR;  // the tween from this key to the next
};

struct TimelineTrack {
    std::string node;
    TrackProperty property = TrackProperty::POSITION;
    std::vector<TimelineKey> keys;  // sorted by frame, never empty
};

struct TimelineData {
    int duration = 0;
    float speed = 1;
    bool loop = false;
    std::vector<TimelineTrack> tracks;
};

namespace documents {

// The timeline of a document's "timeline" member. A track that cannot be read is left out
// with one log line naming the document.
std::shared_ptr<TimelineData> parseTimeline(const ValueMap& description, const std::string& path);

// Whether the property changes in steps (the key in force) rather than by tweening.
inline bool isSteppedProperty(TrackProperty property) {
    return property == TrackProperty::VISIBLE || property == TrackProperty::FRAME;
}

}  // namespace documents
}  // namespace engine
