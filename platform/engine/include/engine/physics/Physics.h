#pragma once

#include <memory>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

namespace engine {

class Node;
class Scene;

// A Box2D world owned by its scene. Units are design points; gravity defaults to
// (0, -98) points/s².
class PhysicsWorld {
public:
    explicit PhysicsWorld(Scene* scene);
    ~PhysicsWorld();
    void setGravity(const Vec2& gravity);
    Vec2 getGravity() const;
    // Advances the world and moves every running node that carries a body.
    void step(float dt);

private:
    struct Impl;
    std::unique_ptr<Impl> _impl;
};

// A circular body carried by a node (Node::setPhysicsBody).
class PhysicsBody : public Ref {
public:
    static PhysicsBody* createCircle(float radius, float density, float restitution,
                                     float friction);
    ~PhysicsBody() override;
    void setVelocity(const Vec2& velocity);
    Vec2 getVelocity() const;
    void setDynamic(bool dynamic);
    bool isDynamic() const;
    Node* getNode() const { return _node; }

private:
    PhysicsBody() = default;
    friend class Node;
    friend class PhysicsWorld;
    struct Impl;
    std::unique_ptr<Impl> _impl;
    Node* _node = nullptr;
};

}  // namespace engine
