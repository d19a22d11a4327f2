/*
 * Couples scene nodes to a Box2D simulation of circular bodies. A body enters a global set when
 * created; at each step a world drops bodies whose node has left its scene and adopts those that
 * have entered. It then copies changes made by the game into Box2D, advances in short substeps and
 * writes the results back to the nodes. Outside, units are points and clockwise degrees; inside,
 * metres and counter-clockwise radians. The set is not locked, so bodies and worlds must be used
 * from one thread.
 */
#include "engine/physics/Physics.h"

#include <algorithm>
#include <cmath>
#include <unordered_set>
#include <vector>

#include <box2d/box2d.h>

#include "engine/core/Node.h"
#include "engine/core/Scene.h"

namespace engine {

namespace physics_detail {

// Box2D is tuned for objects between 0.1 and 10 metres; our drops are a few points wide.
constexpr float POINTS_PER_METRE = 32.0f;
constexpr float RADIANS_TO_DEGREES = 57.29577951308232f;
constexpr int VELOCITY_ITERATIONS = 8;
constexpr int POSITION_ITERATIONS = 3;
constexpr float MOVED_EPSILON = 1e-3f;
// Box2D clamps the distance a body moves in one step (and its velocity with it), so a long
// frame is split into steps no longer than a 60 fps frame.
constexpr float MAX_STEP = 1.0f / 60;

b2Vec2 toMetres(const Vec2& p) {
    return b2Vec2(p.x / POINTS_PER_METRE, p.y / POINTS_PER_METRE);
}
Vec2 toPoints(const b2Vec2& m) {
    return Vec2(m.x * POINTS_PER_METRE, m.y * POINTS_PER_METRE);
}
float toRadiansCounterClockwise(float degreesClockwise) {
    // 90 degrees clockwise becomes about -1.571 radians; syncToNodes() applies the inverse.
    return -degreesClockwise / RADIANS_TO_DEGREES;
}

struct WorldState;

struct BodyState {
    PhysicsBody* owner = nullptr;
    float radius = 0;
    float density = 0;
    float restitution = 0;
    float friction = 0;
    bool dynamic = true;
    b2Vec2 velocity{0, 0};  // metres/s, kept while the body is outside a world
    // Set and cleared together with body: both are null while the body is outside a world.
    WorldState* world = nullptr;
    b2Body* body = nullptr;
    // What the last step wrote into the node; anything else means the game moved it.
    Vec2 writtenPosition;
    float writtenRotation = 0;
};

// Every live body, so that a world can find the ones whose node has entered its scene.
std::unordered_set<BodyState*>& liveBodies() {
    static std::unordered_set<BodyState*> bodies;
    return bodies;
}

const Node* rootOf(const Node* node) {
    while (node->getParent())
        node = node->getParent();
    return node;
}

Vec2 worldPositionOf(const Node* node) {
    const Node* parent = node->getParent();
    return parent ? parent->convertToWorldSpace(node->getPosition()) : node->getPosition();
}

bool differs(const Vec2& a, const Vec2& b) {
    return std::fabs(a.x - b.x) > MOVED_EPSILON || std::fabs(a.y - b.y) > MOVED_EPSILON;
}

struct WorldState {
    explicit WorldState(const Scene* owner) : scene(owner) {}
    ~WorldState();
    WorldState(const WorldState&) = delete;
    WorldState& operator=(const WorldState&) = delete;

    const Scene* scene;
    b2World world{b2Vec2(0, -98.0f / POINTS_PER_METRE)};
    std::unordered_set<BodyState*> attached;

    bool belongsHere(const BodyState* body) const;
    void attach(BodyState* body);
    void detach(BodyState* body);
    void syncMembership();
    void syncFromNodes();
    void syncToNodes();
};

WorldState::~WorldState() {
    // Bodies can outlive their world: the scene goes before its children release them.
    for (BodyState* body : attached) {
        // With these cleared, the PhysicsBody destructor skips detach() and does not reach into a
        // world that is gone. Box2D frees the bodies themselves with the b2World.
        body->body = nullptr;
        body->world = nullptr;
    }
}

bool WorldState::belongsHere(const BodyState* body) const {
    const Node* node = body->owner->getNode();
    return node && node->isRunning() && rootOf(node) == scene;
}

// The caller makes sure that b has a node and is in no world yet.
void WorldState::attach(BodyState* b) {
    const Node* node = b->owner->getNode();
    b2BodyDef def;
    def.type = b->dynamic ? b2_dynamicBody : b2_staticBody;
    def.position = toMetres(worldPositionOf(node));
    def.angle = toRadiansCounterClockwise(node->getRotation());
    def.linearVelocity = b->velocity;
    b->body = world.CreateBody(&def);

    b2CircleShape circle;
    // A radius of 16 points gives 0.5 metres. CreateFixture copies the shape, so the local circle
    // may go out of scope.
    circle.m_radius = b->radius / POINTS_PER_METRE;
    b2FixtureDef fixture;
    fixture.shape = &circle;
    fixture.density = b->density;
    fixture.restitution = b->restitution;
    fixture.friction = b->friction;
    b->body->CreateFixture(&fixture);

    b->world = this;
    b->writtenPosition = node->getPosition();
    b->writtenRotation = node->getRotation();
    attached.insert(b);
}

void WorldState::detach(BodyState* b) {
    if (b->body) {
        // Read before DestroyBody frees the body, so that a later attach() resumes at this
        // velocity.
        b->velocity = b->body->GetLinearVelocity();
        world.DestroyBody(b->body);
    }
    b->body = nullptr;
    b->world = nullptr;
    attached.erase(b);
}

void WorldState::syncMembership() {
    // detach() erases from attached, which would invalidate the iterator of this loop, so the
    // leavers are collected first.
    std::vector<BodyState*> leaving;
    for (BodyState* b : attached) {
        if (!belongsHere(b))
            leaving.push_back(b);
    }
    for (BodyState* b : leaving)
        detach(b);
    for (BodyState* b : liveBodies()) {
        // A body still held by another world is passed over until that world's own step releases
        // it.
        if (!b->world && belongsHere(b))
            attach(b);
    }
}

void WorldState::syncFromNodes() {
    for (BodyState* b : attached) {
        // Not null here: step() calls syncMembership() first, which detaches bodies without a
        // node.
        const Node* node = b->owner->getNode();
        bool moved = differs(node->getPosition(), b->writtenPosition);
        bool turned = std::fabs(node->getRotation() - b->writtenRotation) > MOVED_EPSILON;
        if (moved || turned) {
            b->body->SetTransform(toMetres(worldPositionOf(node)),
                                  toRadiansCounterClockwise(node->getRotation()));
            // SetTransform does not wake a sleeping body, which would then hang in the air where
            // the game put it.
            b->body->SetAwake(true);
        }
    }
}

void WorldState::syncToNodes() {
    for (BodyState* b : attached) {
        if (b->body->GetType() == b2_staticBody)
            continue;
        Node* node = b->owner->getNode();
        Vec2 inWorld = toPoints(b->body->GetPosition());
        const Node* parent = node->getParent();
        node->setPosition(parent ? parent->convertToNodeSpace(inWorld) : inWorld);
        node->setRotation(-b->body->GetAngle() * RADIANS_TO_DEGREES);
        // Read back from the node instead of reusing the computed values, so the next comparison
        // is with exactly what the node holds.
        b->writtenPosition = node->getPosition();
        b->writtenRotation = node->getRotation();
    }
}

}  // namespace physics_detail

using namespace physics_detail;

struct PhysicsWorld::Impl : WorldState {
    using WorldState::WorldState;
};

struct PhysicsBody::Impl : BodyState {};

// --- PhysicsWorld -------------------------------------------------------------

PhysicsWorld::PhysicsWorld(Scene* scene) : _impl(std::make_unique<Impl>(scene)) {}

PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::setGravity(const Vec2& gravity) {
    _impl->world.SetGravity(toMetres(gravity));
    // Sleeping bodies would otherwise ignore the new gravity.
    for (BodyState* b : _impl->attached)
        b->body->SetAwake(true);
}

Vec2 PhysicsWorld::getGravity() const {
    return toPoints(_impl->world.GetGravity());
}

void PhysicsWorld::step(float dt) {
    // Runs even when dt is zero or negative, so membership stays current while no time passes.
    _impl->syncMembership();
    if (dt <= 0)
        return;
    _impl->syncFromNodes();
    // Rounds up to steps of about a sixtieth of a second at most: 0.04 s is 2.4 frames and becomes
    // 3 steps of about 0.0133 s. The small subtraction keeps rounding error from turning a frame
    // of 1/60 s into two steps; for a tiny dt it can bring the result to 0, hence the minimum of 1
    // before the division below.
    int steps = static_cast<int>(std::ceil(dt / MAX_STEP - 1e-4f));
    steps = std::max(steps, 1);
    for (int i = 0; i < steps; ++i) {
        _impl->world.Step(dt / steps, VELOCITY_ITERATIONS, POSITION_ITERATIONS);
    }
    _impl->syncToNodes();
}

// --- PhysicsBody --------------------------------------------------------------

PhysicsBody* PhysicsBody::createCircle(float radius, float density, float restitution,
                                       float friction) {
    auto* body = new PhysicsBody();
    body->_impl = std::make_unique<Impl>();
    body->_impl->owner = body;
    body->_impl->radius = radius;
    body->_impl->density = density;
    body->_impl->restitution = restitution;
    body->_impl->friction = friction;
    // The body joins no world here; a step finds it through this set once its node runs in the
    // scene.
    liveBodies().insert(body->_impl.get());
    body->autorelease();
    return body;
}

PhysicsBody::~PhysicsBody() {
    if (!_impl)
        return;
    // Both the world and the set hold raw pointers to _impl, so both must let go before it is
    // freed.
    if (_impl->world)
        _impl->world->detach(_impl.get());
    liveBodies().erase(_impl.get());
}

void PhysicsBody::setVelocity(const Vec2& velocity) {
    _impl->velocity = toMetres(velocity);
    if (_impl->body) {
        _impl->body->SetLinearVelocity(_impl->velocity);
        _impl->body->SetAwake(true);
    }
}

Vec2 PhysicsBody::getVelocity() const {
    return toPoints(_impl->body ? _impl->body->GetLinearVelocity() : _impl->velocity);
}

void PhysicsBody::setDynamic(bool dynamic) {
    _impl->dynamic = dynamic;
    if (_impl->body)
        _impl->body->SetType(dynamic ? b2_dynamicBody : b2_staticBody);
}

bool PhysicsBody::isDynamic() const {
    return _impl->dynamic;
}

}  // namespace engine
