#pragma once

#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/frames/Animation.h"
#include "engine/frames/SpriteFrameCache.h"

#include "EngineTestFixture.h"

// A running scene to put nodes in (the frame and animation caches start empty).
class ActionsTest : public EngineTestFixture {
protected:
    void SetUp() override {
        EngineTestFixture::SetUp();
        _scene = engine::Scene::create();
        director()->runWithScene(_scene);
        runFrames(1, 0);  // a dt-0 frame, so that the frames a test counts are whole
    }

    // A node in the running scene; the scene holds the only reference.
    engine::Node* addNode() {
        engine::Node* node = engine::Node::create();
        _scene->addChild(node);
        return node;
    }

    engine::Scene* _scene = nullptr;
};
