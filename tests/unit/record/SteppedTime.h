#pragma once

#include <algorithm>

#include "DesktopLoop.h"

// The window loop's real time, moved only by the loop's own waiting and by the test.
class SteppedTime : public RealTime {
public:
    double now() override { return _now; }
    void sleep(double seconds) override { _now += std::max(seconds, 0.0); }
    void waitForEvent(double seconds) override { _now += seconds; }
    void advance(double seconds) { _now += seconds; }

private:
    double _now = 100;
};
