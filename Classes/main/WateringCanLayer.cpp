/*
 * Lets the player drag a can that pours while it is held. A touch that starts on the can schedules
 * a repeating timer; each tick goes through onDropTick to dropWater, which launches one
 * short-lived physics sprite and reports its last position to _dropCallback. Release, cancellation
 * and leaving the scene all end in stopPouring.
 */
#include "main/WateringCanLayer.h"

#include "engine/actions/Actions.h"
#include "engine/base/Random.h"
#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/EventListener.h"
#include "engine/core/Touch.h"
#include "engine/draw/Sprite.h"
#include "engine/physics/Physics.h"

#include "common/Display.h"
#include "common/TouchHooks.h"
#include "kz/Audio.h"

namespace {

constexpr const char* DROP_TIMER = "WateringCanLayer.drop";
constexpr float DROP_GROW_SECONDS = 0.3f;
constexpr float DROP_WAIT_SECONDS = 0.1f;
constexpr float DROP_FADE_SECONDS = 0.2f;
// Where a drop leaves the can, from the can's bottom-left corner.
const engine::Vec2 DROP_OFFSET(10, 10);

}  // namespace

WateringCanLayer::~WateringCanLayer() {
    if (_touchListener)
        _touchListener->release();
}

bool WateringCanLayer::init() {
    if (!engine::Layer::init())
        return false;
    _touchListener = addSwallowingTouchListener(this);
    // The layer's own reference keeps the pointer valid after onExit takes the listener off the
    // dispatcher; the destructor gives it back.
    _touchListener->retain();
    return true;
}

void WateringCanLayer::onEnter() {
    engine::Layer::onEnter();
    if (_canSprite)
        return;
    _canSprite = engine::Sprite::create(CAN_FILE);
    if (!_canSprite)
        return;
    _canSprite->setPosition(convertToNodeSpace(Display::getCenter()));
    addChild(_canSprite);
}

void WateringCanLayer::onExit() {
    stopPouring();
    if (_touchListener && _touchListener->isRegistered())
        engine::Director::getInstance()->getEventDispatcher()->removeEventListener(_touchListener);
    engine::Layer::onExit();
}

bool WateringCanLayer::onTouchBegan(engine::Touch* touch, engine::Event* event) {
    (void)event;
    if (!_canSprite)
        return false;
    // The bounding box is in this layer's coordinates, so the touch point is converted before the
    // test.
    if (!_canSprite->getBoundingBox().containsPoint(convertToNodeSpace(touch->getLocation())))
        return false;
    kz::Audio::getInstance()->playEffect(POUR_SOUND);
    schedule([this](float dt) { onDropTick(dt); }, DROP_INTERVAL, DROP_TIMER);
    return true;
}

void WateringCanLayer::onTouchMoved(engine::Touch* touch, engine::Event* event) {
    (void)event;
    if (_canSprite)
        _canSprite->setPosition(convertToNodeSpace(touch->getLocation()));
}

void WateringCanLayer::onTouchEnded(engine::Touch* touch, engine::Event* event) {
    (void)touch;
    (void)event;
    stopPouring();
}

void WateringCanLayer::onTouchCancelled(engine::Touch* touch, engine::Event* event) {
    (void)touch;
    (void)event;
    stopPouring();
}

// Resetting the count gives the next pour a full interval, since onTouchBegan plays the sound
// itself.
void WateringCanLayer::stopPouring() {
    unschedule(DROP_TIMER);
    _dropCount = 0;
}

void WateringCanLayer::onDropTick(float dt) {
    (void)dt;
    if (_dropCount + 1 > DROPS_PER_SOUND) {
        _dropCount = 0;
        kz::Audio::getInstance()->playEffect(POUR_SOUND);
    } else {
        _dropCount += 1;
    }
    dropWater();
}

void WateringCanLayer::dropWater() {
    if (!_canSprite)
        return;
    engine::Sprite* drop = engine::Sprite::create(DROP_FILE);
    if (!drop)
        return;
    drop->setScale(DROP_START_SCALE);
    engine::PhysicsBody* body =
        engine::PhysicsBody::createCircle(DROP_RADIUS, DROP_DENSITY, 0.0f, 0.0f);
    // Both ranges are negative, so a drop starts down and to the left.
    body->setVelocity(engine::Vec2(static_cast<float>(engine::Random::uniformInt(-100, -10)),
                                   static_cast<float>(engine::Random::uniformInt(-200, -100))));
    drop->setPhysicsBody(body);
    drop->setPosition(_canSprite->getBoundingBox().origin + DROP_OFFSET);
    addChild(drop);
    drop->runAction(engine::Sequence::create(
        engine::ScaleTo::create(DROP_GROW_SECONDS, 1.0f),
        engine::DelayTime::create(DROP_WAIT_SECONDS), engine::FadeOut::create(DROP_FADE_SECONDS),
        engine::CallFunc::create([this, drop]() {
            // Runs 0.3 + 0.1 + 0.2 = 0.6 seconds after the launch and must stay ahead of
            // RemoveSelf, because it still reads the drop's position.
            if (_dropCallback)
                _dropCallback(convertToWorldSpace(drop->getPosition()));
        }),
        engine::RemoveSelf::create(), nullptr));
}
