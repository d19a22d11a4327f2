/*
 * Lays out the plots as tagged children and passes time, touches and screen events on to them. The
 * layer keeps no list of its own: fields() gathers the plots from the children whenever they are
 * needed. Entering starts a repeating tick that drives onStep of the plots, and leaving stops it
 * before the plots exit. Calls that make the plots write to the store are wrapped in a batch.
 */
#include "main/FieldLayer.h"

#include <algorithm>

#include "engine/core/Director.h"
#include "engine/settings/SettingsStore.h"

#include "main/FieldSprite.h"

namespace {

constexpr const char* TICK_KEY = "FieldLayer::onTick";
constexpr float TICK_SECONDS = 1.0f;
constexpr int ROWS = 4;
constexpr int COLUMNS = 2;
// Neighbouring plots overlap by this much; rows step by the height less this.
constexpr float COLUMN_OVERLAP = 55;
constexpr float ROW_OVERLAP = 5;
constexpr float UPPER_BLOCK_X = 260;
constexpr float LOWER_BLOCK_X = 500;
constexpr float TOP_MARGIN = 430;

}  // namespace

bool FieldLayer::init() {
    if (!engine::Layer::init())
        return false;
    layoutFields();
    return true;
}

void FieldLayer::layoutFields() {
    engine::Director* director = engine::Director::getInstance();
    const engine::Vec2 origin = director->getVisibleOrigin();
    const float visibleHeight = director->getVisibleSize().height;
    // Each pair of rows is a 2 x 2 block slanted by half a plot; the lower block sits
    // further right.
    for (int row = 0; row < ROWS; ++row) {
        for (int column = 0; column < COLUMNS; ++column) {
            FieldSprite* plot = FieldSprite::create();
            if (!plot)
                continue;
            const engine::Size size = plot->getContentSize();
            const float dx = size.width - COLUMN_OVERLAP;
            const float dy = size.height - ROW_OVERLAP;
            const float base = row < 2 ? UPPER_BLOCK_X : LOWER_BLOCK_X;
            // For a plot 255 wide, dx is 200: row 0 starts at 260, row 1 at 160, row 2 at 500 -
            // 200 = 300 and row 3 at 200, all plus the origin.
            const float x = origin.x + base + column * dx - row * dx / 2;
            const float y = origin.y + visibleHeight - TOP_MARGIN - dy / 2 - row * dy;
            plot->setPosition(x, y);
            // The tags run from 1 (row 0, column 0) to 8 (row 3, column 1); getFieldByIndex finds
            // a plot by this number.
            plot->setTag(COLUMNS * row + column + 1);
            addChild(plot);
            plot->setCropCallback(
                [this](int plotIndex, int catId) { onCatCropped(plotIndex, catId); });
        }
    }
}

// The eight plots load, catch up and save together: their writes are one commit.
using PlotsTogether = engine::SettingsStore::Batch;

void FieldLayer::onEnter() {
    // Declared before the base call so that the batch is already open when the plots enter and
    // load.
    PlotsTogether catchUp;
    engine::Layer::onEnter();
    schedule([this](float dt) { onTick(dt); }, TICK_SECONDS, engine::REPEAT_FOREVER, 0, TICK_KEY);
}

void FieldLayer::onExit() {
    PlotsTogether save;
    unschedule(TICK_KEY);
    engine::Layer::onExit();
}

// With a water rate of 1, a dt of 0.998 would be cut to a need of 0 in consumeWater and the second
// would bring no growth. A longer dt passes unchanged, so a late tick is counted in full.
void FieldLayer::onTick(float dt) {
    // A tick never counts less than its interval, whatever rounding the frames left.
    const float seconds = std::max(dt, TICK_SECONDS);
    PlotsTogether tick;
    for (FieldSprite* plot : fields())
        plot->onStep(seconds);
}

FieldMode FieldLayer::getMode() const {
    return _mode;
}

void FieldLayer::setMode(FieldMode mode) {
    _mode = mode;
    updateMarkers();
}

// Plant and photo mode add markers, while normal, water and crop mode clear both kinds. Food mode
// leaves the markers as they are.
void FieldLayer::updateMarkers() {
    for (FieldSprite* plot : fields()) {
        switch (_mode) {
            case FIELD_MODE_PLANT:
                if (plot->getSeedId() <= 0)
                    plot->setPlantMarkVisible(true);
                break;
            case FIELD_MODE_PHOTO:
                plot->setPhotoMarkVisible(true);
                break;
            case FIELD_MODE_FOOD:
                break;
            case FIELD_MODE_NORMAL:
            case FIELD_MODE_WATER:
            case FIELD_MODE_CROP:
                plot->setPlantMarkVisible(false);
                plot->setPhotoMarkVisible(false);
                break;
        }
    }
}

std::vector<FieldSprite*> FieldLayer::fields() const {
    std::vector<FieldSprite*> plots;
    plots.reserve(FIELD_COUNT);
    for (engine::Node* child : getChildren()) {
        if (auto* plot = dynamic_cast<FieldSprite*>(child))
            plots.push_back(plot);
    }
    return plots;
}

// The 27.5 taken off both sides adds up to the 55 by which columns overlap, so a plot 255 wide
// gets a hit width of 200, equal to the column step. The height is not trimmed.
engine::Rect FieldLayer::hitRectOf(const FieldSprite* plot) {
    engine::Rect rect = plot->getBoundingBox();
    rect.origin.x += FIELD_HIT_INSET;
    rect.size.width -= 2 * FIELD_HIT_INSET;
    return rect;
}

FieldSprite* FieldLayer::getField(const engine::Vec2& worldPoint) const {
    const engine::Vec2 point = convertToNodeSpace(worldPoint);
    for (FieldSprite* plot : fields()) {
        if (hitRectOf(plot).containsPoint(point))
            return plot;
    }
    return nullptr;
}

FieldSprite* FieldLayer::getHighLightField() const {
    // The name must match the one FieldSprite gives its plant marker, or no plot is found.
    for (FieldSprite* plot : fields()) {
        if (plot->getChildByName("PlantMarker"))
            return plot;
    }
    return nullptr;
}

FieldSprite* FieldLayer::getFieldByIndex(int plotIndex) const {
    return dynamic_cast<FieldSprite*>(getChildByTag(plotIndex));
}

// No batch is needed here: the plots show their gauges and store nothing.
void FieldLayer::onWateringBegan() {
    for (FieldSprite* plot : fields())
        plot->onWateringBegan();
}

void FieldLayer::onWateringEnded() {
    PlotsTogether save;
    for (FieldSprite* plot : fields())
        plot->onWateringEnded();
}

void FieldLayer::onEnterBackground() {
    PlotsTogether save;
    for (FieldSprite* plot : fields())
        plot->onEnterBackground();
}

void FieldLayer::onEnterForeground() {
    PlotsTogether catchUp;
    for (FieldSprite* plot : fields())
        plot->onEnterForeground();
}

void FieldLayer::onWaterDropped(const engine::Vec2& worldPoint) {
    const engine::Vec2 point = convertToNodeSpace(worldPoint);
    // The loop does not stop at the first hit, because rows overlap slightly and one drop may fall
    // on two plots.
    for (FieldSprite* plot : fields()) {
        if (hitRectOf(plot).containsPoint(point))
            plot->onWaterDropped(FieldSprite::WATER_PER_DROP);
    }
}

void FieldLayer::onCameraFocus(FieldSprite* focused) {
    for (FieldSprite* plot : fields()) {
        if (plot != focused)
            plot->setPhotoMarkVisible(false);
    }
}

void FieldLayer::setPhotoMarkersVisible(bool visible) {
    for (FieldSprite* plot : fields())
        plot->setPhotoMarkVisible(visible);
}

void FieldLayer::onCatCropped(int plotIndex, int catId) {
    if (_cropCallback)
        _cropCallback(plotIndex, catId);
}
