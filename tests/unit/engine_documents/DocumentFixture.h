#pragma once

#include <cairo.h>

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/DocumentLoader.h"
#include "engine/EventDispatcher.h"
#include "engine/FileUtils.h"
#include "engine/Image.h"
#include "engine/Scene.h"
#include "engine/SpriteFrameCache.h"
#include "engine/TextureCache.h"

#include "EngineTestFixture.h"
#include "TempFolder.h"

// A fresh loader over tests/data/documents (the search path) and a temporary resource root
// holding the pictures the documents name; a running scene; the log captured.
class DocumentTest : public EngineTestFixture {
protected:
    void SetUp() override {
        EngineTestFixture::SetUp();
        ASSERT_FALSE(_folder.path().empty());
        auto* files = engine::FileUtils::getInstance();
        _oldRoot = files->getResourceRoot();
        _oldSearchPaths = files->getSearchPaths();
        files->setResourceRoot(_folder.path());
        files->setSearchPaths({std::string(SPRIG_TEST_DATA_DIR) + "/documents/"});
        engine::TextureCache::getInstance()->removeAllTextures();
        engine::SpriteFrameCache::getInstance()->removeSpriteFrames();
        engine::DocumentLoader::destroyInstance();
        writePicture("pics/red.png", 20, 10, 1, 0, 0);
        writePicture("pics/blue.png", 30, 40, 0, 0, 1);
        writePicture("pics/green.png", 16, 16, 0, 1, 0);

        scene = engine::Scene::create();
        director()->runWithScene(scene);
        runFrames(1);
        _log = std::make_unique<LogCapture>();
    }

    void TearDown() override {
        _log.reset();
        engine::DocumentLoader::destroyInstance();
        engine::TextureCache::getInstance()->removeAllTextures();
        engine::SpriteFrameCache::getInstance()->removeSpriteFrames();
        auto* files = engine::FileUtils::getInstance();
        files->setResourceRoot(_oldRoot);
        files->setSearchPaths(_oldSearchPaths);
        EngineTestFixture::TearDown();
    }

    void writePicture(const std::string& name, int width, int height, double r, double g,
                      double b) {
        cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
        cairo_t* cr = cairo_create(surface);
        cairo_set_source_rgb(cr, r, g, b);
        cairo_paint(cr);
        cairo_destroy(cr);
        std::vector<uint8_t> bytes = engine::png::encode(surface);
        cairo_surface_destroy(surface);
        std::string full = _folder / name;
        auto* files = engine::FileUtils::getInstance();
        files->createDirectory(full.substr(0, full.rfind('/')));
        ASSERT_TRUE(files->writeDataToFile(bytes, full));
    }

    // Loads the document and adds its root to the running scene.
    engine::Node* load(const std::string& path) {
        engine::Node* root = engine::DocumentLoader::createNode(path);
        if (root) {
            scene->addChild(root);
        }
        return root;
    }

    // Down a chain of direct-child names ("Popup/MessageText").
    template <typename T = engine::Node>
    static T* find(engine::Node* root, const std::string& path) {
        engine::Node* node = root;
        size_t start = 0;
        while (node && start <= path.size()) {
            size_t slash = path.find('/', start);
            std::string name =
                path.substr(start, slash == std::string::npos ? slash : slash - start);
            node = node->getChildByName(name);
            if (slash == std::string::npos) {
                break;
            }
            start = slash + 1;
        }
        return dynamic_cast<T*>(node);
    }

    // A finger down and up on the node's centre.
    void tap(engine::Node* node) {
        engine::Size size = node->getContentSize();
        engine::Vec2 centre =
            node->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2));
        engine::EventDispatcher* dispatcher = director()->getEventDispatcher();
        dispatcher->touchBegan(0, centre);
        dispatcher->touchEnded(0, centre);
    }

    const std::vector<std::string>& logLines() const { return _log->lines(); }
    void clearLog() {
        _log.reset();  // the old capture lets go of the sink before the new one takes it
        _log = std::make_unique<LogCapture>();
    }

    engine::Scene* scene = nullptr;
    TempFolder _folder;
    std::unique_ptr<LogCapture> _log;

private:
    std::string _oldRoot;
    std::vector<std::string> _oldSearchPaths;
};
