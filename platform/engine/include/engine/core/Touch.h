/*
 * Tracks a touch's start, previous and current points, all equal until the first move.
 */
#pragma once

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

namespace engine {

// One finger, in design points (origin bottom-left, y up).
class Touch : public Ref {
public:
    Touch(int id, const Vec2& location)
        : _id(id), _start(location), _previous(location), _location(location) {}
    int getId() const { return _id; }
    Vec2 getLocation() const { return _location; }
    Vec2 getPreviousLocation() const { return _previous; }
    Vec2 getStartLocation() const { return _start; }
    Vec2 getDelta() const { return _location - _previous; }
    // The old location must be saved before it is overwritten, or the delta would be zero. From
    // (10, 10), moves to (12, 10) then (15, 10) leave a delta of (3, 0).
    void moveTo(const Vec2& location) {
        _previous = _location;
        _location = location;
    }

private:
    int _id;
    Vec2 _start, _previous, _location;
};

}  // namespace engine
