#include "main/FieldLayer.h"

#include "main/FieldSprite.h"

FieldLayer* FieldLayer::create()
{
    auto* layer = new FieldLayer();
    if (layer->init()) {
        layer->autorelease();
        return layer;
    }
    delete layer;
    return nullptr;
}

bool FieldLayer::init() { return engine::Layer::init(); }
void FieldLayer::onEnter() { engine::Layer::onEnter(); }
void FieldLayer::onExit() { engine::Layer::onExit(); }
FieldMode FieldLayer::getMode() const { return _mode; }
void FieldLayer::setMode(FieldMode mode) { _mode = mode; }
FieldSprite* FieldLayer::getField(const engine::Vec2&) const { return nullptr; }
FieldSprite* FieldLayer::getHighLightField() const { return nullptr; }
FieldSprite* FieldLayer::getFieldByIndex(int) const { return nullptr; }
void FieldLayer::onWateringBegan() {}
void FieldLayer::onWateringEnded() {}
void FieldLayer::onEnterBackground() {}
void FieldLayer::onEnterForeground() {}
void FieldLayer::onWaterDropped(const engine::Vec2&) {}
void FieldLayer::onCameraFocus(FieldSprite*) {}
void FieldLayer::setPhotoMarkersVisible(bool) {}
void FieldLayer::onCatCropped(int plotIndex, int catId)
{
    if (_cropCallback) _cropCallback(plotIndex, catId);
}
engine::Rect FieldLayer::hitRectOf(const FieldSprite*) { return engine::Rect(); }
void FieldLayer::layoutFields() {}
void FieldLayer::onTick(float) {}
void FieldLayer::updateMarkers() {}
