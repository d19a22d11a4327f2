/*
 * Makes a window-sized node that can own a physics world, which stepPhysics advances; without a
 * world, stepping does nothing.
 */
#include "engine/core/Scene.h"

#include "engine/core/Director.h"
#include "engine/physics/Physics.h"

namespace engine {

Scene* Scene::createWithPhysics() {
    return engine::autoreleased(new Scene(),
                                [&](Scene* scene) { return scene->initWithPhysics(); });
}

bool Scene::init() {
    if (!Node::init())
        return false;
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    setContentSize(Director::getInstance()->getWinSize());
    return true;
}

bool Scene::initWithPhysics() {
    if (!init())
        return false;
    if (!_physicsWorld)
        _physicsWorld = new PhysicsWorld(this);
    return true;
}

Scene::~Scene() {
    // The world goes before Node's destructor releases the children, since a base destructor runs
    // after this body.
    delete _physicsWorld;
    _physicsWorld = nullptr;
}

void Scene::stepPhysics(float dt) {
    if (_physicsWorld)
        _physicsWorld->step(dt);
}

}  // namespace engine
