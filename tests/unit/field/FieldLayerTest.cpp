/*
 * Checks the layer of eight plots from outside: where the plots stand, which of them a touch or a
 * water drop reaches, how modes mark them and when time passes for them. A test that needs plots
 * in a certain state stores them before openPlotLayer(), because the plots take up the stored
 * values as the layer opens. It then runs frames or calls the layer's handlers, and reads the
 * result from the plots by tag, 1 to 8, or from the stored user data.
 */
#include <gtest/gtest.h>

#include "engine/core/Scheduler.h"

#include "FieldTestFixture.h"

namespace {

class FieldLayerTest : public FieldTestFixture {
protected:
    void SetUp() override {
        FieldTestFixture::SetUp();
        loadIntroAssets();
    }

    // World point of a plot's centre, moved by (dx, dy).
    static engine::Vec2 around(FieldSprite* plot, float dx = 0, float dy = 0) {
        const engine::Size size = plot->getContentSize();
        return plot->convertToWorldSpace(engine::Vec2(size.width / 2 + dx, size.height / 2 + dy));
    }
};

TEST_F(FieldLayerTest, EightPlotsInTwoSlantedBlocks) {
    FieldLayer* layer = openPlotLayer();
    ASSERT_EQ(layer->getChildrenCount(), 8u);
    FieldSprite* first = layer->getFieldByIndex(1);
    ASSERT_NE(first, nullptr);
    const engine::Size size = first->getContentSize();
    ASSERT_GT(size.width, 55);
    const float dx = size.width - 55;
    const float dy = size.height - 5;
    EXPECT_FLOAT_EQ(first->getPositionX(), 260);
    EXPECT_FLOAT_EQ(first->getPositionY(), 1136 - 430 - dy / 2);
    // Tag 2r + c + 1: each row steps down by dy and left by dx / 2; rows 2 and 3 start 240
    // further right.
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 2; ++column) {
            FieldSprite* plot = layer->getFieldByIndex(2 * row + column + 1);
            ASSERT_NE(plot, nullptr);
            const float base = row < 2 ? 260 : 500;
            // Worked for tag 8, row 3 and column 1: x is 500 + dx - 3 * dx / 2, so 500 - dx / 2,
            // and y lies 3 * dy below the first plot.
            EXPECT_FLOAT_EQ(plot->getPositionX(), base + column * dx - row * dx / 2);
            EXPECT_FLOAT_EQ(plot->getPositionY(), first->getPositionY() - row * dy);
        }
    }
}

TEST_F(FieldLayerTest, TouchesFindThePlotInsideItsNarrowedRectangle) {
    FieldLayer* layer = openPlotLayer();
    for (int index = 1; index <= 8; ++index) {
        FieldSprite* plot = layer->getFieldByIndex(index);
        EXPECT_EQ(layer->getField(around(plot)), plot) << index;
    }
    FieldSprite* left = layer->getFieldByIndex(1);
    FieldSprite* right = layer->getFieldByIndex(2);
    // Neighbours in a row stand width - 55 apart, which is also the width left after narrowing by
    // 27.5 on both sides, so their rectangles meet without overlapping. The point 20 in from the
    // right plot's edge is width - 35 into the left plot, inside its limit of width - 27.5.
    const float halfWidth = right->getContentSize().width / 2;
    // The 27.5 points at a plot's sides belong to its neighbour, or to nobody.
    EXPECT_EQ(layer->getField(around(right, -halfWidth + 20)), left);
    EXPECT_EQ(layer->getField(around(right, -halfWidth + 30)), right);
    EXPECT_EQ(layer->getField(around(left, -halfWidth + 20)), nullptr);
    EXPECT_EQ(layer->getField(engine::Vec2(320, 1100)), nullptr);
}

TEST_F(FieldLayerTest, ADropWatersTheDroppedOnPlotOnly) {
    FieldLayer* layer = openPlotLayer();
    FieldSprite* target = layer->getFieldByIndex(3);
    layer->onWaterDropped(around(target));
    for (int index = 1; index <= 8; ++index) {
        EXPECT_EQ(layer->getFieldByIndex(index)->getWater(), index == 3 ? 3000 : 0) << index;
    }
    // A full plot stays full.
    target->onWaterDropped(70000);
    // 3000 + 70000 would be 73000; the level stops at 64800.
    EXPECT_EQ(target->getWater(), 64800);
}

TEST_F(FieldLayerTest, TheTickRunsWhileTheLayerIsOnScreen) {
    storePlot(1, SEED_SLOW, 0, 0, 0, 1000, 0);
    FieldLayer* layer = openPlotLayer();
    // The extra reference keeps the layer alive once its parent lets go of it, since its plot is
    // still read afterwards; release() gives it back.
    layer->retain();
    runSeconds(5);
    EXPECT_EQ(layer->getFieldByIndex(1)->getGrowthSeconds(), 5);
    layer->removeFromParentAndCleanup(false);
    runSeconds(5);
    EXPECT_EQ(layer->getFieldByIndex(1)->getGrowthSeconds(), 5);
    layer->release();
}

TEST_F(FieldLayerTest, ModesShowAndClearTheMarkers) {
    storePlot(1, SEED_SLOW, 0, 0, 0, 1000, 0);
    storeGrownCat(2, 1000, 0, -1);
    FieldLayer* layer = openPlotLayer();
    auto marked = [layer](const char* marker) {
        std::vector<int> tags;
        for (int index = 1; index <= 8; ++index) {
            if (layer->getFieldByIndex(index)->getChildByName(marker))
                tags.push_back(index);
        }
        return tags;
    };
    layer->setMode(FIELD_MODE_PLANT);
    EXPECT_EQ(layer->getMode(), FIELD_MODE_PLANT);
    // Plots 1 and 2 hold a seed and a grown cat, which leaves 3 to 8 for planting; the highlight
    // falls on the lowest of these tags.
    EXPECT_EQ(marked("PlantMarker"), (std::vector<int>{3, 4, 5, 6, 7, 8}));
    EXPECT_EQ(layer->getHighLightField(), layer->getFieldByIndex(3));
    layer->setMode(FIELD_MODE_NORMAL);
    EXPECT_TRUE(marked("PlantMarker").empty());
    EXPECT_EQ(layer->getHighLightField(), nullptr);

    layer->setMode(FIELD_MODE_PHOTO);
    EXPECT_EQ(marked("PhotoMarker"), (std::vector<int>{2}));
    // Focusing on plot 5 clears the marker on plot 2 as well.
    layer->onCameraFocus(layer->getFieldByIndex(5));
    EXPECT_TRUE(marked("PhotoMarker").empty());

    // Feeding marks one plot by hand and keeps it marked.
    layer->getFieldByIndex(2)->setPlantMarkVisible(true);
    layer->setMode(FIELD_MODE_FOOD);
    EXPECT_EQ(layer->getHighLightField(), layer->getFieldByIndex(2));
    layer->setMode(FIELD_MODE_CROP);
    EXPECT_EQ(layer->getHighLightField(), nullptr);
}

TEST_F(FieldLayerTest, BackgroundAndForegroundSaveAndCatchUp) {
    storePlot(1, SEED_SLOW, 0, 0, 0, 1000, 0);
    FieldLayer* layer = openPlotLayer();
    runSeconds(10);
    layer->onEnterBackground();
    EXPECT_EQ(user()->getGrowthSecondsForField(1), 10);
    // Time away is applied once, on the way back.
    engine::Clock::getInstance().advance(100);
    layer->onEnterForeground();
    // 10 s on screen and 100 s away make 110 s of growth, and at 2 water a second they take 220.
    // Counting the absence twice would give 210 s and leave 580.
    EXPECT_EQ(layer->getFieldByIndex(1)->getGrowthSeconds(), 110);
    EXPECT_EQ(layer->getFieldByIndex(1)->getWater(), 1000 - 220);
}

}  // namespace
