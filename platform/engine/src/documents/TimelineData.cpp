/*
 * Turns a timeline description into a TimelineData, checking the shape of each value on the way.
 * parseTimeline reads the playback settings and hands each track entry to readTrack, which reads
 * its keys through readKey and readValue. Failure travels back up as false plus a reason in why.
 * One bad key costs its whole track, while the other tracks still load, so the caller receives a
 * timeline even when no track survives.
 */
#include "TimelineData.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"

namespace engine {
namespace documents {

namespace {

struct PropertyName {
    const char* name;
    TrackProperty property;
};

constexpr PropertyName PROPERTY_NAMES[] = {
    {"position", TrackProperty::POSITION}, {"scale", TrackProperty::SCALE},
    {"rotation", TrackProperty::ROTATION}, {"opacity", TrackProperty::OPACITY},
    {"visible", TrackProperty::VISIBLE},   {"frame", TrackProperty::FRAME},
    {"color", TrackProperty::COLOR},
};

// Matches the exact, case-sensitive name against the table and leaves property untouched when
// nothing matches.
bool propertyFromName(const std::string& name, TrackProperty* property) {
    for (const auto& entry : PROPERTY_NAMES) {
        if (name == entry.name) {
            *property = entry.property;
            return true;
        }
    }
    return false;
}

bool isNumber(const Value& value) {
    return value.getType() == Value::Type::INTEGER || value.getType() == Value::Type::FLOAT ||
           value.getType() == Value::Type::DOUBLE;
}

// Accepts only a vector of exactly count numbers. On failure out may already hold the leading
// ones: [10, "x"] writes 10 and then returns false, so callers must drop the key.
bool readNumbers(const Value& value, size_t count, float* out) {
    if (value.getType() != Value::Type::VECTOR) {
        return false;
    }
    const ValueVector& items = value.asValueVector();
    if (items.size() != count) {
        return false;
    }
    for (size_t i = 0; i < count; ++i) {
        if (!isNumber(items[i])) {
            return false;
        }
        out[i] = items[i].asFloat();
    }
    return true;
}

// Fills only the fields of key that the property uses; the others keep their defaults. The result
// is false when the value's type or length does not suit the property.
bool readValue(TrackProperty property, const Value& value, TimelineKey* key) {
    switch (property) {
        case TrackProperty::POSITION:
            return readNumbers(value, 2, key->numbers);
        case TrackProperty::SCALE:
            // A single number scales both axes: 1.5 gives {1.5, 1.5}, the same as [1.5, 1.5].
            if (isNumber(value)) {
                key->numbers[0] = key->numbers[1] = value.asFloat();
                return true;
            }
            return readNumbers(value, 2, key->numbers);
        case TrackProperty::ROTATION:
        case TrackProperty::OPACITY:
            if (!isNumber(value)) {
                return false;
            }
            key->numbers[0] = value.asFloat();
            return true;
        case TrackProperty::VISIBLE:
            // Numbers are accepted as well as booleans, so a flag may be written as 0 or 1.
            if (value.getType() != Value::Type::BOOLEAN && !isNumber(value)) {
                return false;
            }
            key->flag = value.asBool();
            return true;
        case TrackProperty::FRAME:
            if (value.getType() != Value::Type::STRING) {
                return false;
            }
            key->text = value.asString();
            // A frame key must name a picture, so an empty name rejects the key.
            return !key->text.empty();
        case TrackProperty::COLOR:
            return readNumbers(value, 3, key->numbers);
    }
    return false;
}

// [frame, value] or [frame, value, ease]; the ease is a curve name, absent for linear.
bool readKey(TrackProperty property, const Value& entry, TimelineKey* key, std::string* why) {
    const ValueVector& parts = entry.asValueVector();
    if (entry.getType() != Value::Type::VECTOR || parts.size() < 2 || parts.size() > 3 ||
        !isNumber(parts[0])) {
        *why = "a key is not [frame, value, ease]";
        return false;
    }
    key->frame = parts[0].asDouble();
    // The isfinite test is needed besides the comparison because NaN < 0 is false. It also keeps
    // NaN out of the later sort, whose comparison needs a consistent order.
    if (key->frame < 0 || !std::isfinite(key->frame)) {
        *why = "a key's frame is negative";
        return false;
    }
    if (!readValue(property, parts[1], key)) {
        *why = "a key's value does not suit the property";
        return false;
    }
    // A null third part counts as absent, so [30, 0.5, null] keeps the default linear ease just as
    // [30, 0.5] does.
    if (parts.size() == 3 && !parts[2].isNull()) {
        if (parts[2].getType() != Value::Type::STRING ||
            !easeCurveFromName(parts[2].asString(), &key->ease)) {
            *why = "unknown ease \"" + parts[2].asString() + "\"";
            return false;
        }
    }
    return true;
}

bool readTrack(const Value& entry, TimelineTrack* track, std::string* why) {
    if (entry.getType() != Value::Type::MAP) {
        *why = "a track is not an object";
        return false;
    }
    const ValueMap& members = entry.asValueMap();
    auto node = members.find("node");
    if (node != members.end()) {
        track->node = node->second.asString();
    }
    auto property = members.find("property");
    std::string propertyName = property == members.end() ? "" : property->second.asString();
    if (!propertyFromName(propertyName, &track->property)) {
        *why = "unknown property \"" + propertyName + "\"";
        return false;
    }
    auto keys = members.find("keys");
    // Rejecting an empty list here upholds the rule that a track in the result has at least one
    // key.
    if (keys == members.end() || keys->second.getType() != Value::Type::VECTOR ||
        keys->second.asValueVector().empty()) {
        *why = "a track without keys";
        return false;
    }
    for (const Value& keyEntry : keys->second.asValueVector()) {
        TimelineKey key;
        // A single unreadable key rejects the whole track; why has already been set by readKey.
        if (!readKey(track->property, keyEntry, &key, why)) {
            return false;
        }
        track->keys.push_back(std::move(key));
    }
    // Keys may be written in any order. The stable sort keeps document order among equal frames:
    // 30a, 0, 30b becomes 0, 30a, 30b.
    std::stable_sort(track->keys.begin(), track->keys.end(),
                     [](const TimelineKey& a, const TimelineKey& b) { return a.frame < b.frame; });
    return true;
}

}  // namespace

std::shared_ptr<TimelineData> parseTimeline(const ValueMap& description, const std::string& path) {
    auto data = std::make_shared<TimelineData>();
    // Yields a reference to the shared null value for an absent member, so the type checks below
    // cover both missing and mistyped members.
    auto member = [&](const char* key) -> const Value& {
        auto it = description.find(key);
        return it == description.end() ? Value::Null : it->second;
    };
    if (isNumber(member("duration"))) {
        // A negative duration becomes 0, so -5 is stored as 0.
        data->duration = std::max(0, member("duration").asInt());
    }
    if (isNumber(member("speed"))) {
        data->speed = member("speed").asFloat();
    }
    data->loop = member("loop").asBool();

    const Value& tracks = member("tracks");
    if (tracks.getType() != Value::Type::VECTOR) {
        return data;
    }
    for (size_t i = 0; i < tracks.asValueVector().size(); ++i) {
        // Built afresh for each entry, so whatever a failed track had read is discarded with it.
        TimelineTrack track;
        std::string why;
        if (!readTrack(tracks.asValueVector()[i], &track, &why)) {
            log("DocumentLoader: \"%s\": timeline track %zu left out: %s", path.c_str(), i,
                why.c_str());
            continue;
        }
        data->tracks.push_back(std::move(track));
    }
    return data;
}

}  // namespace documents
}  // namespace engine
