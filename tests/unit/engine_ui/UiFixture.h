#pragma once

#include <cairo.h>

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/FileUtils.h"
#include "engine/Image.h"
#include "engine/Scene.h"
#include "engine/SpriteFrameCache.h"
#include "engine/TextInput.h"
#include "engine/TextureCache.h"
#include "engine/ui/Widget.h"

#include "EngineTestFixture.h"
#include "TempFolder.h"

// A running scene on a fresh engine, resources in a temporary folder, and touch helpers.
class UiTest : public EngineTestFixture {
protected:
    void SetUp() override {
        EngineTestFixture::SetUp();
        ASSERT_FALSE(_folder.path().empty());
        auto* files = engine::FileUtils::getInstance();
        _oldRoot = files->getResourceRoot();
        _oldSearchPaths = files->getSearchPaths();
        files->setResourceRoot(_folder.path());
        files->setSearchPaths({});
        engine::TextureCache::getInstance()->removeAllTextures();
        engine::SpriteFrameCache::getInstance()->removeSpriteFrames();
        engine::TextInput::getInstance().detachAll();
        director()->setDesignResolutionSize(640, 1136, engine::ResolutionPolicy::SHOW_ALL);
        _scene = engine::Scene::create();
        director()->runWithScene(_scene);
        runFrames(1);
    }

    void TearDown() override {
        engine::TextInput::getInstance().detachAll();
        director()->reset();
        engine::TextureCache::getInstance()->removeAllTextures();
        engine::SpriteFrameCache::getInstance()->removeSpriteFrames();
        auto* files = engine::FileUtils::getInstance();
        files->setResourceRoot(_oldRoot);
        files->setSearchPaths(_oldSearchPaths);
        EngineTestFixture::TearDown();
    }

    engine::Scene* scene() const { return _scene; }
    engine::EventDispatcher* dispatcher() const { return director()->getEventDispatcher(); }

    void down(float x, float y, int id = 0) { dispatcher()->touchBegan(id, engine::Vec2(x, y)); }
    void move(float x, float y, int id = 0) { dispatcher()->touchMoved(id, engine::Vec2(x, y)); }
    void up(float x, float y, int id = 0) { dispatcher()->touchEnded(id, engine::Vec2(x, y)); }
    void tap(float x, float y) {
        down(x, y);
        runFrames(1);
        up(x, y);
    }
    // A finger going from one point to another in equal steps, one frame apart.
    void drag(engine::Vec2 from, engine::Vec2 to, int steps, bool release = true) {
        down(from.x, from.y);
        for (int i = 1; i <= steps; ++i) {
            runFrames(1);
            engine::Vec2 at = from + (to - from) * (float(i) / steps);
            move(at.x, at.y);
        }
        if (release)
            up(to.x, to.y);
    }

    // A PNG of one colour, written under the resource root; gives its name.
    std::string writePng(const std::string& name, int width, int height,
                         engine::Color4B color = engine::Color4B(255, 0, 0, 255)) {
        cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
        cairo_t* cr = cairo_create(surface);
        cairo_set_source_rgba(cr, color.r / 255.0, color.g / 255.0, color.b / 255.0,
                              color.a / 255.0);
        cairo_paint(cr);
        cairo_destroy(cr);
        std::vector<uint8_t> bytes = engine::png::encode(surface);
        cairo_surface_destroy(surface);
        auto* files = engine::FileUtils::getInstance();
        std::string full = _folder / name;
        files->createDirectory(full.substr(0, full.rfind('/')));
        EXPECT_TRUE(files->writeDataToFile(bytes, full));
        return name;
    }

    TempFolder _folder;

private:
    engine::Scene* _scene = nullptr;
    std::string _oldRoot;
    std::vector<std::string> _oldSearchPaths;
};

// What a widget's callbacks saw, in order: "began", "moved", "ended", "cancelled", "click",
// "event N".
struct Recorder {
    std::vector<std::string> seen;
    std::vector<int> events;

    void watch(engine::ui::Widget* widget) {
        using Type = engine::ui::Widget::TouchEventType;
        widget->addTouchEventListener([this](engine::Ref*, Type type) {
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
            if (s.rfind("event", 0) == 0)
                continue;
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
