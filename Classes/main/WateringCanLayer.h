#pragma once

#include <functional>

#include "engine/core/Layer.h"

namespace engine {
class EventListenerTouchOneByOne;
class Sprite;
}  // namespace engine

// The draggable watering can: while the finger holds it, water drops fall out under the
// scene's physics world and report where they land.
class WateringCanLayer : public engine::Layer {
public:
    // The world point where a drop ended.
    using DropCallback = std::function<void(const engine::Vec2&)>;

    static constexpr const char* CAN_FILE = "main/obj_wateringcans.png";
    static constexpr const char* DROP_FILE = "main/obj_water.png";
    static constexpr const char* POUR_SOUND = "mizuyari.mp3";
    static constexpr float DROP_INTERVAL = 0.05f;
    // Drops before the pouring sound starts again (about three seconds).
    static constexpr int DROPS_PER_SOUND = 60;
    static constexpr float DROP_RADIUS = 9;
    static constexpr float DROP_DENSITY = 0.1f;
    static constexpr float DROP_START_SCALE = 0.6f;

    ENGINE_CREATE_FUNC(WateringCanLayer)

    bool init() override;
    void onEnter() override;
    void onExit() override;

    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchMoved(engine::Touch* touch, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;
    void onTouchCancelled(engine::Touch* touch, engine::Event* event) override;

    void setDropCallback(const DropCallback& callback) { _dropCallback = callback; }
    const DropCallback& getDropCallback() const { return _dropCallback; }
    engine::Sprite* getCanSprite() const { return _canSprite; }
    int getDropCount() const { return _dropCount; }

    // One tick of the pouring: counts the drop and lets it fall.
    void onDropTick(float dt);
    void dropWater();

protected:
    WateringCanLayer() = default;
    ~WateringCanLayer() override;

    void stopPouring();

    engine::EventListenerTouchOneByOne* _touchListener = nullptr;
    engine::Sprite* _canSprite = nullptr;
    int _dropCount = 0;
    DropCallback _dropCallback;
};
