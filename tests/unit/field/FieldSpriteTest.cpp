/*
 * Follows a plot through planting, growing, drying out, watering and cropping, and checks the
 * pictures that go with each stage. Plots are stored first and then loaded, through an opened
 * layer or by hand; after that frames have to run, because growth, thirst and fades advance with
 * them. Results are read from the plot, its child sprites, the stored user data and the crop
 * callback, which is set before crop() so that its report is not missed.
 */
#include <vector>

#include <gtest/gtest.h>

#include "engine/frames/SpriteFrameCache.h"
#include "engine/render/Texture2D.h"

#include "FieldTestFixture.h"
#include "main/CatSprite.h"

namespace {

class FieldSpriteTest : public FieldTestFixture {
protected:
    void SetUp() override {
        FieldTestFixture::SetUp();
        loadIntroAssets();
    }

    static engine::Sprite* childSprite(FieldSprite* plot, const std::string& textureEnd) {
        for (engine::Node* child : plot->getChildren()) {
            auto* sprite = dynamic_cast<engine::Sprite*>(child);
            if (!sprite || !sprite->getTexture())
                continue;
            const std::string& path = sprite->getTexture()->getPath();
            // The length is compared first because size() is unsigned: for a path shorter than the
            // ending the subtraction would wrap to a huge offset, and compare() would throw
            // std::out_of_range.
            if (path.size() >= textureEnd.size() &&
                path.compare(path.size() - textureEnd.size(), textureEnd.size(), textureEnd) == 0) {
                return sprite;
            }
        }
        return nullptr;
    }
};

TEST_F(FieldSpriteTest, PlantingTakesAnEmptyPlotOnly) {
    storePlot(1, 0, 0, 0, 0, 500, 0);
    FieldLayer* layer = openPlotLayer();
    FieldSprite* plot = layer->getFieldByIndex(1);
    layer->setMode(FIELD_MODE_PLANT);
    ASSERT_NE(plot->getChildByName("PlantMarker"), nullptr);

    // No frame runs here, so only planting can bring the stored time up to now(); the one written
    // by storePlot() is 30 s older by then.
    engine::Clock::getInstance().advance(30);
    EXPECT_TRUE(plot->plant(SEED_SLOW));
    EXPECT_EQ(plot->getSeedId(), SEED_SLOW);
    EXPECT_EQ(plot->getChildByName("PlantMarker"), nullptr);
    EXPECT_EQ(user()->getSeedIdForField(1), SEED_SLOW);
    EXPECT_EQ(user()->getUpdateTimeForField(1), now());
    EXPECT_EQ(plot->getWater(), 500);

    EXPECT_FALSE(plot->plant(SEED_SUMMER));
    EXPECT_EQ(plot->getSeedId(), SEED_SLOW);
    EXPECT_EQ(user()->getSeedIdForField(1), SEED_SLOW);
}

TEST_F(FieldSpriteTest, CroppingPullsTheCatOutAndReportsOnce) {
    storeGrownCat(2, 64800, 0, -1);
    FieldLayer* layer = openPlotLayer();
    std::vector<std::pair<int, int>> cropped;
    layer->setCropCallback(
        [&](int plotIndex, int catId) { cropped.emplace_back(plotIndex, catId); });
    FieldSprite* plot = layer->getFieldByIndex(2);
    // A plain pointer for watching the animation. It is read only up to the check of the lift,
    // since the plot no longer has the sprite once the crop ends.
    CatSprite* cat = plot->getCatSprite();
    ASSERT_NE(cat, nullptr);

    plot->crop();
    EXPECT_TRUE(plot->isCropping());
    EXPECT_EQ(plot->getSeedId(), 0);
    // Refused while the cat is on its way out, even on a now seedless plot.
    EXPECT_FALSE(plot->plant(SEED_SLOW));
    plot->crop();

    runFrames(29);  // stretching for half a second
    EXPECT_GT(cat->getScaleY(), 1.4f);
    EXPECT_TRUE(cat->getAnchorPoint().equals(engine::Vec2(0.5f, 0)));
    runFrames(11);  // lifted by its stretched height, hanging from its top, springing back
    EXPECT_TRUE(cat->getAnchorPoint().equals(engine::Vec2(0.5f, 1)));
    // With its top as the anchor, the cat hangs where its stretched top was. For a height of 100
    // the anchor sits 150 above the plot's cat position: at scale 1.5 the feet are still at 0, and
    // they rise to 50 as the scale springs back to 1.
    const float lifted = plot->getCatPosition().y + cat->getContentSize().height * 1.5f;
    EXPECT_NEAR(cat->getPositionY(), lifted, 0.01f);
    ASSERT_TRUE(cropped.empty());
    runFrames(10);  // 0.8 s in all
    ASSERT_EQ(cropped.size(), 1u);
    EXPECT_EQ(cropped[0], std::make_pair(2, CAT_NORMAL));
    EXPECT_FALSE(plot->isCropping());
    EXPECT_EQ(plot->getCatSprite(), nullptr);
    EXPECT_EQ(plot->getCatId(), 0);
    EXPECT_EQ(plot->getPhase(), 0);
    runSeconds(2);
    EXPECT_EQ(cropped.size(), 1u);
    EXPECT_TRUE(plot->plant(SEED_SLOW));
}

// Reloading the plot (back from the background) stops the crop animation; the crop it began
// finishes there and then, so the plot is free again.
TEST_F(FieldSpriteTest, ACropCutShortByTheBackgroundFinishesOnReload) {
    storeGrownCat(2, 64800, 0, -1);
    FieldLayer* layer = openPlotLayer();
    std::vector<std::pair<int, int>> cropped;
    layer->setCropCallback(
        [&](int plotIndex, int catId) { cropped.emplace_back(plotIndex, catId); });
    FieldSprite* plot = layer->getFieldByIndex(2);
    plot->crop();
    user()->resetFieldData(2);  // the garden's part of the harvest
    // Ten frames end inside the half second of stretching, so the reload meets a cat whose scale
    // is changing; the checks below want exactly 1 again.
    runFrames(10);

    layer->onEnterBackground();
    layer->onEnterForeground();

    ASSERT_EQ(cropped.size(), 1u);
    EXPECT_EQ(cropped[0], std::make_pair(2, CAT_NORMAL));
    EXPECT_FALSE(plot->isCropping());
    EXPECT_EQ(plot->getCatId(), 0);
    // A crop that runs to its end leaves no sprite, but after a reload the empty plot has one,
    // with cat id 0.
    ASSERT_NE(plot->getCatSprite(), nullptr);
    EXPECT_EQ(plot->getCatSprite()->getCatId(), 0);
    EXPECT_EQ(plot->getCatSprite()->getScaleY(), 1.0f);
    EXPECT_TRUE(plot->plant(SEED_SLOW));
    runSeconds(2);
    EXPECT_EQ(cropped.size(), 1u);
}

// A cat that grows on the tick that drinks the last water, or whose fade the background cuts
// short, is fully shown.
TEST_F(FieldSpriteTest, ACutShortCrossFadeLeavesTheCatShown) {
    // CAT_NORMAL leaves phase 2 at 200 s, so from 199 one second takes both plots to phase 3. The
    // single unit of water in plot 1 runs out on that same tick, while plot 2 still has plenty and
    // meets the background in mid-fade.
    storePlot(1, SEED_SLOW, CAT_NORMAL, 2, 199, 1, 0);
    storePlot(2, SEED_SLOW, CAT_NORMAL, 2, 199, 500, 0);
    FieldLayer* layer = openPlotLayer();
    FieldSprite* dry = layer->getFieldByIndex(1);
    FieldSprite* away = layer->getFieldByIndex(2);
    runSeconds(1);
    ASSERT_EQ(dry->getPhase(), 3);
    ASSERT_EQ(dry->getWater(), 0);
    ASSERT_EQ(away->getPhase(), 3);
    // Makes sure the fade is still under way; with a finished one, the checks after the reload
    // would pass without testing anything.
    ASSERT_LT(away->getCatSprite()->getOpacity(), 255);

    layer->onEnterBackground();
    layer->onEnterForeground();
    EXPECT_EQ(away->getCatSprite()->getOpacity(), 255);
    runSeconds(1);
    EXPECT_EQ(dry->getCatSprite()->getOpacity(), 255);
    EXPECT_TRUE(dry->getCatSprite()->isVisible());
    EXPECT_EQ(away->getCatSprite()->getOpacity(), 255);
}

TEST_F(FieldSpriteTest, TheGaugeShowsASliverUpToFivePointEightPercent) {
    struct Case {
        int water;
        float fraction;
    };
    const Case cases[] = {
        {0, 0},
        {1, 0.058f},
        {3758, 0.058f},  // 5.8 % of 64800 is 3758.4
        {3759, 3759.0f / 64800},
        {32400, 0.5f},
        {64800, 1},
    };
    for (const Case& c : cases) {
        // Out of a width of 120, 1 water gives 6.96 and not 0.002, so a nearly dry plot still
        // shows something; only 0 empties the gauge.
        EXPECT_FLOAT_EQ(FieldSprite::gaugeWidthFor(c.water, 120), 120 * c.fraction) << c.water;
    }

    // The same through a plot while the can is out.
    storePlot(1, SEED_SLOW, 0, 0, 0, 100, 0);
    FieldLayer* layer = openPlotLayer();
    FieldSprite* plot = layer->getFieldByIndex(1);
    engine::Sprite* filled = childSprite(plot, "main/water_gauge_on.png");
    ASSERT_NE(filled, nullptr);
    EXPECT_FALSE(filled->isVisible());
    layer->onWateringBegan();
    ASSERT_TRUE(filled->isVisible());
    const float full = static_cast<float>(filled->getTexture()->getPixelsWide());
    EXPECT_FLOAT_EQ(filled->getTextureRect().size.width, full * 0.058f);
    // 100 + 32300 makes 32400, half of 64800. No frame runs between these steps, so the seed
    // drinks nothing and the widths come out exact.
    plot->onWaterDropped(32300);
    EXPECT_FLOAT_EQ(filled->getTextureRect().size.width, full * 0.5f);
    layer->onWateringEnded();
    EXPECT_FALSE(filled->isVisible());
    EXPECT_EQ(user()->getWaterForField(1), 32400);
}

TEST_F(FieldSpriteTest, ADryPlotShowsItsOverlaysAndWaterFadesThemOut) {
    storePlot(1, SEED_SLOW, CAT_NORMAL, 2, 0, 1, 0);
    FieldLayer* layer = openPlotLayer();
    FieldSprite* plot = layer->getFieldByIndex(1);
    engine::Sprite* dry = childSprite(plot, "main/home_hatake_kawaki.png");
    ASSERT_NE(dry, nullptr);
    EXPECT_FALSE(dry->isVisible());

    runSeconds(1);  // the last unit goes
    EXPECT_EQ(plot->getWater(), 0);
    EXPECT_TRUE(dry->isVisible());
    runSeconds(1);
    EXPECT_EQ(dry->getOpacity(), 255);
    // The shortage sign plays the cached dry animation; the thirsty cat stands still.
    engine::SpriteFrameCache* frames = engine::SpriteFrameCache::getInstance();
    engine::Sprite* sign = nullptr;
    for (engine::Node* child : plot->getChildren()) {
        // The sign is picked by its z-order of 5, since its picture changes with the animation;
        // for the same reason either frame is accepted below.
        if (child->getLocalZOrder() == 5)
            sign = dynamic_cast<engine::Sprite*>(child);
    }
    ASSERT_NE(sign, nullptr);
    EXPECT_TRUE(sign->isVisible());
    EXPECT_GT(sign->getNumberOfRunningActions(), 0u);
    EXPECT_TRUE(sign->isFrameDisplayed(frames->getSpriteFrameByName("water_shortage1.png")) ||
                sign->isFrameDisplayed(frames->getSpriteFrameByName("water_shortage2.png")));
    EXPECT_EQ(plot->getCatSprite()->getNumberOfRunningActions(), 0u);

    plot->onWaterDropped(3000);
    runFrames(31);
    EXPECT_FALSE(dry->isVisible());
    EXPECT_FALSE(sign->isVisible());
    EXPECT_GT(plot->getCatSprite()->getNumberOfRunningActions(), 0u);
}

TEST_F(FieldSpriteTest, PicturesFollowTheStage) {
    struct Case {
        int seedId;
        int catId;
        int phase;
        const char* texture;  // the soil pictures
        const char* frame;    // the cat's frames
    };
    const Case cases[] = {
        {0, 0, 0, "main/hatake_blank.png", nullptr},
        {SEED_SLOW, 0, 0, "main/hatake_moco.png", nullptr},
        {SEED_SLOW, CAT_NORMAL, 1, nullptr, "chara1_a1.png"},
        {SEED_SLOW, CAT_RARE, 2, nullptr, "chara2_b1.png"},
        {SEED_SLOW, CAT_SPECIAL, 3, nullptr, "chara3_c1.png"},
    };
    engine::SpriteFrameCache* frames = engine::SpriteFrameCache::getInstance();
    for (const Case& c : cases) {
        // Each case overwrites plot 1 and loads it into a new sprite outside any scene, so
        // loadData() is called by hand and no tick can change the stage before the checks.
        storePlot(1, c.seedId, c.catId, c.phase, 0, 1000, 0);
        FieldSprite* plot = loosePlot(1);
        plot->loadData();
        CatSprite* cat = plot->getCatSprite();
        ASSERT_NE(cat, nullptr);
        EXPECT_EQ(cat->getLocalZOrder(), 3);
        EXPECT_TRUE(cat->getAnchorPoint().equals(engine::Vec2(0.5f, 0)));
        EXPECT_TRUE(cat->getPosition().equals(plot->getCatPosition()));
        // Each row sets either texture or frame, and this picks the check: soil is recognised by
        // its file path, a cat by the first frame of its stage, with a, b or c for phase 1, 2 or
        // 3.
        if (c.texture) {
            const std::string& path = cat->getTexture()->getPath();
            EXPECT_NE(path.find(c.texture), std::string::npos) << path;
        } else {
            EXPECT_TRUE(cat->isFrameDisplayed(frames->getSpriteFrameByName(c.frame))) << c.frame;
            EXPECT_EQ(cat->getCatId(), c.catId);
        }
    }
}

TEST_F(FieldSpriteTest, ImageNamesFallBackToTheFirstCat) {
    struct Case {
        const char* filename;
        int phase;
        const char* name;
    };
    const Case cases[] = {
        {"chara12", 1, "chara12_a1.png"}, {"chara12", 2, "chara12_b1.png"},
        {"chara12", 3, "chara12_c1.png"}, {"chara12", 0, "hatake_moco.png"},
        {"chara0", 3, "chara1_c1.png"},   {"charaX", 1, "chara1_a1.png"},
        {"chara", 2, "chara1_b1.png"},
    };
    for (const Case& c : cases) {
        engine::ValueMap cat{{"filename", engine::Value(c.filename)}};
        // A file name without a number above 0 after "chara" counts as chara1, so chara0 in phase
        // 3 becomes chara1_c1.png. Phase 0 has no letter and gives the picture of the mound.
        EXPECT_EQ(FieldSprite::getImageName(cat, c.phase), c.name) << c.filename << c.phase;
    }
}

TEST_F(FieldSpriteTest, ALiveSproutCrossFadesFromTheMound) {
    storePlot(1, SEED_SLOW, 0, 0, 599, 1000, 0);
    FieldLayer* layer = openPlotLayer();
    FieldSprite* plot = layer->getFieldByIndex(1);
    // Counted one second before the seed's 600 s are up. The old picture is an extra child while
    // it fades, and a return to this count shows that the plot has let go of it.
    const size_t before = plot->getChildrenCount();
    runSeconds(1);
    ASSERT_EQ(plot->getCatId(), CAT_NORMAL);
    EXPECT_EQ(plot->getChildrenCount(), before + 1);  // the mound, fading out
    EXPECT_LT(plot->getCatSprite()->getOpacity(), 255);
    runSeconds(1);
    EXPECT_EQ(plot->getChildrenCount(), before);
    EXPECT_EQ(plot->getCatSprite()->getOpacity(), 255);
}

}  // namespace
