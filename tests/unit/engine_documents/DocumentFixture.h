#pragma once

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/EventDispatcher.h"
#include "engine/core/Scene.h"
#include "engine/documents/DocumentLoader.h"
#include "engine/files/FileUtils.h"

#include "EngineTestFixture.h"
#include "TempFolder.h"
#include "TestPictures.h"

// A fresh loader over tests/data/documents (the search path) and a temporary resource root
// holding the pictures the documents name; a running scene; the log captured.
class DocumentTest : public EngineTestFixture {
protected:
    void SetUp() override {
        EngineTestFixture::SetUp();
        ASSERT_FALSE(_folder.path().empty());
        auto* files = engine::FileUtils::getInstance();
        files->setResourceRoot(_folder.path());
        files->setSearchPaths({std::string(SPRIG_TEST_DATA_DIR) + "/documents/"});
        writePicture("pics/red.png", 20, 10, engine::Color4B::RED);
        writePicture("pics/blue.png", 30, 40, engine::Color4B::BLUE);
        writePicture("pics/green.png", 16, 16, engine::Color4B::GREEN);

        scene = engine::Scene::create();
        director()->runWithScene(scene);
        runFrames(1);
        _log = std::make_unique<LogCapture>();
    }

    void TearDown() override {
        _log.reset();
        EngineTestFixture::TearDown();
    }

    void writePicture(const std::string& name, int width, int height, engine::Color4B color) {
        ASSERT_TRUE(test_pictures::writeFile(_folder / name,
                                             test_pictures::solidPng(width, height, color)));
    }

    // Loads the document and adds its root to the running scene.
    engine::Node* load(const std::string& path) {
        engine::Node* root = engine::DocumentLoader::createNode(path);
        if (root) {
            scene->addChild(root);
        }
        return root;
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
};
