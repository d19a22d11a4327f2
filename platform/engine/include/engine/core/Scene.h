#pragma once

#include "engine/core/Node.h"

namespace engine {

class PhysicsWorld;

// A scene fills the win size; its anchor does not move it.
class Scene : public Node {
public:
    ENGINE_CREATE_FUNC(Scene)
    // A scene with a physics world that steps each frame (see Physics.h).
    static Scene* createWithPhysics();
    bool init() override;
    bool initWithPhysics();
    ~Scene() override;
    PhysicsWorld* getPhysicsWorld() const { return _physicsWorld; }
    // Advances the physics world, if any, and moves the nodes that carry bodies.
    virtual void stepPhysics(float dt);

protected:
    PhysicsWorld* _physicsWorld = nullptr;
};

}  // namespace engine
