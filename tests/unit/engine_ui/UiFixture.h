/*
 * Gives widget tests a running scene of 640 x 1136 design points, a temporary resource folder and
 * helpers that play a finger. Touches go straight to the event dispatcher, so their effects can be
 * read as soon as a helper returns. A Recorder attached to a widget turns its callbacks into lists
 * that tests compare. A derived fixture calls this SetUp first, since pictures need the folder and
 * widgets need the scene.
 */
#pragma once

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/Scene.h"
#include "engine/files/FileUtils.h"
#include "engine/ui/Widget.h"

#include "EngineTestFixture.h"
#include "TempFolder.h"
#include "TestPictures.h"

// A running scene on a fresh engine, resources in a temporary folder, and touch helpers.
class UiTest : public EngineTestFixture {
protected:
    void SetUp() override {
        EngineTestFixture::SetUp();
        ASSERT_FALSE(_folder.path().empty());
        engine::FileUtils::getInstance()->setResourceRoot(_folder.path());
        director()->setDesignResolutionSize(640, 1136, engine::ResolutionPolicy::SHOW_ALL);
        _scene = engine::Scene::create();
        director()->runWithScene(_scene);
        runFrames(1);
    }

    engine::Scene* scene() const { return _scene; }
    engine::EventDispatcher* dispatcher() const { return director()->getEventDispatcher(); }

    // Coordinates are design points with y going up, the same as widget positions in the scene.
    // The id tells fingers apart; tap and drag use finger 0.
    void down(float x, float y, int id = 0) { dispatcher()->touchBegan(id, engine::Vec2(x, y)); }
    void move(float x, float y, int id = 0) { dispatcher()->touchMoved(id, engine::Vec2(x, y)); }
    void up(float x, float y, int id = 0) { dispatcher()->touchEnded(id, engine::Vec2(x, y)); }
    void tap(float x, float y) {
        down(x, y);
        // Press and release fall in different frames, as with a real finger.
        runFrames(1);
        up(x, y);
    }
    // A finger going from one point to another in equal steps, one frame apart.
    void drag(engine::Vec2 from, engine::Vec2 to, int steps, bool release = true) {
        down(from.x, from.y);
        for (int i = 1; i <= steps; ++i) {
            runFrames(1);
            // From (300, 400) to (300, 700) in 6 steps this moves to y 450, 500 and so on; the
            // last step lands on the end point itself.
            engine::Vec2 at = from + (to - from) * (float(i) / steps);
            move(at.x, at.y);
        }
        // Without the release the finger stays down, and the caller has to lift it with up().
        if (release)
            up(to.x, to.y);
    }

    // A PNG of one colour, written under the resource root; gives its name.
    std::string writePng(const std::string& name, int width, int height,
                         engine::Color4B color = engine::Color4B(255, 0, 0, 255)) {
        // EXPECT and not ASSERT, because googletest's fatal checks return without a value and this
        // function returns the name.
        EXPECT_TRUE(
            test_pictures::writeFile(_folder / name, test_pictures::solidPng(width, height, color)))
            << name;
        return name;
    }

    // A member, so the files outlast TearDown and are still there while the engine shuts down.
    TempFolder _folder;

private:
    engine::Scene* _scene = nullptr;
};

// What a widget's callbacks saw, in order: "began", "moved", "ended", "cancelled", "click",
// "event N".
struct Recorder {
    std::vector<std::string> seen;
    std::vector<int> events;

    // The callbacks hold a pointer to this recorder, so it must stay at the same address for as
    // long as the widget can call them.
    void watch(engine::ui::Widget* widget) {
        using Type = engine::ui::Widget::TouchEventType;
        widget->addTouchEventListener([this](engine::Ref*, Type type) {
            // Indexed by the enumerator's value, so the names have to stay in the order of
            // TouchEventType.
            static const char* names[] = {"began", "moved", "ended", "cancelled"};
            seen.push_back(names[static_cast<int>(type)]);
        });
        widget->addClickEventListener([this](engine::Ref*) { seen.push_back("click"); });
        widget->addEventListener([this](engine::Ref*, int type) {
            events.push_back(type);
            seen.push_back("event " + std::to_string(type));
        });
    }
    int count(const std::string& what) const {
        int n = 0;
        for (const auto& s : seen)
            n += s == what ? 1 : 0;
        return n;
    }
    int countEvent(int type) const {
        int n = 0;
        for (int e : events)
            n += e == type ? 1 : 0;
        return n;
    }
    // The touch kinds and clicks only (no widget events), moves collapsed into one.
    std::vector<std::string> touchStory() const {
        std::vector<std::string> story;
        for (const auto& s : seen) {
            // A search allowed to match only at position 0, which makes it a test for the prefix.
            if (s.rfind("event", 0) == 0)
                continue;
            // Compared with the last entry kept, not the last one seen: "moved", "event 0",
            // "moved" still becomes a single "moved".
            if (s == "moved" && !story.empty() && story.back() == "moved")
                continue;
            story.push_back(s);
        }
        return story;
    }
    void clear() {
        seen.clear();
        events.clear();
    }
};
