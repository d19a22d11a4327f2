#pragma once

#include <functional>
#include <vector>

#include "engine/core/Layer.h"

class FieldSprite;

// The garden's interaction mode, held by the plot layer.
enum FieldMode {
    FIELD_MODE_NORMAL = 0,
    FIELD_MODE_PLANT = 1,
    FIELD_MODE_WATER = 2,
    FIELD_MODE_PHOTO = 3,
    FIELD_MODE_FOOD = 4,
    FIELD_MODE_CROP = 5,
};

// The eight plots: lays them out, ticks them once a second, finds the plot under a touch
// and hands screen-wide events to every plot.
class FieldLayer : public engine::Layer {
public:
    // (plot index, cat id) once a crop animation has finished.
    using CropCallback = std::function<void(int, int)>;

    static constexpr int FIELD_COUNT = 8;
    // Each side of a plot's picture overlaps its neighbour by this much.
    static constexpr float FIELD_HIT_INSET = 27.5f;

    ENGINE_CREATE_FUNC(FieldLayer)
    bool init() override;
    void onEnter() override;
    void onExit() override;

    virtual FieldMode getMode() const;
    virtual void setMode(FieldMode mode);

    // The plot under a world point, or null.
    FieldSprite* getField(const engine::Vec2& worldPoint) const;
    // The first plot showing its plant marker, or null.
    FieldSprite* getHighLightField() const;
    // The plot with that index (1 to 8), or null.
    FieldSprite* getFieldByIndex(int plotIndex) const;

    void onWateringBegan();
    void onWateringEnded();
    void onEnterBackground();
    void onEnterForeground();
    // Waters every plot whose hit rectangle holds the world point.
    void onWaterDropped(const engine::Vec2& worldPoint);
    // Only the focused plot keeps its photo marker.
    void onCameraFocus(FieldSprite* plot);
    void setPhotoMarkersVisible(bool visible);
    void onCatCropped(int plotIndex, int catId);

    void setCropCallback(const CropCallback& callback) { _cropCallback = callback; }

    // A plot's hit rectangle in the layer's space.
    static engine::Rect hitRectOf(const FieldSprite* plot);

protected:
    FieldLayer() = default;

private:
    void layoutFields();
    void onTick(float dt);
    void updateMarkers();
    // The plots in child order.
    std::vector<FieldSprite*> fields() const;

    FieldMode _mode = FIELD_MODE_NORMAL;
    CropCallback _cropCallback;
};
