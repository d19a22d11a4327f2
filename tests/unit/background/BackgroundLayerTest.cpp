/*
 * Puts the garden background into a running scene, one theme at a time, and steps the frames by
 * hand to see which pieces appear and how they move. A test calls showTheme, which sets the theme
 * in the user data before it adds and updates a new layer; then runFrames or runSeconds moves time
 * on, and the pieces are looked up by name and sampled. Long spans use steps of a quarter second
 * to save frames, finer checks the default step. Where chance decides, the tests vary the seed or
 * run for long, and check limits and order instead of exact moments.
 */
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "engine/base/Random.h"
#include "engine/frames/Animation.h"
#include "engine/render/TextureCache.h"

#include "BackgroundTestFixture.h"

namespace {

// The screen size in points that the expected positions are worked out from; its centre is (320,
// 568).
constexpr float W = 640;
constexpr float H = 1136;

}  // namespace

class BackgroundLayerTest : public BackgroundTestFixture {};

TEST_F(BackgroundLayerTest, DefaultAndPlainThemesShowOnlyTheirPicture) {
    BackgroundLayer* field = showTheme(0);
    // Textures are compared by pointer, so this relies on the cache handing out the same object
    // for the same path.
    EXPECT_EQ(picture(field)->getTexture(),
              engine::TextureCache::getInstance()->addImage("bg/bg0.png"));
    EXPECT_EQ(picture(field)->getPosition(), engine::Vec2(W / 2, H / 2));
    BackgroundLayer* meadow = showTheme(1);
    EXPECT_TRUE(shows(picture(meadow), "bg1.png"));

    // 90 seconds in steps of 0.25 make 360 frames, time enough for a stray piece to turn up. Both
    // layers are in the scene meanwhile, as showTheme does not remove the earlier one.
    runSeconds(90, 0.25f);
    for (BackgroundLayer* layer : {field, meadow}) {
        EXPECT_EQ(layer->getChildrenCount(), 1u);
        EXPECT_EQ(layer->getNumberOfRunningActions(), 0u);
        EXPECT_EQ(picture(layer)->getNumberOfRunningActions(), 0u);
    }
}

TEST_F(BackgroundLayerTest, SeasonalThemesShowTheirPictureAndStartTheirPieces) {
    // A slash in a piece's name leads through a child node to one of its own children.
    struct Case {
        int theme;
        const char* frame;
        std::vector<const char*> movingPieces;
    };
    // The frame number need not match the theme: 64 shows bg58_event_01.png, and there the moving
    // piece is the picture itself.
    const Case cases[] = {
        {32, "bg32.png", {"StarSprite"}},
        {37, "bg37.png", {"HakuSprite"}},
        {40, "bg40.png", {"CatSprite"}},
        {43, "bg43.png", {"BgFanSprite1", "BgFanSprite2", "BgFansCatSprite"}},
        {49, "bg49.png", {"IlluminationNode/Light1", "IlluminationNode/Light14"}},
        {56, "bg56.png", {"PureLight/Stork"}},
        {64, "bg58_event_01.png", {"BackgroundSprite"}},
    };
    for (const Case& c : cases) {
        BackgroundLayer* layer = showTheme(c.theme);
        EXPECT_TRUE(shows(picture(layer), c.frame)) << c.theme;
        // One frame is run first, so that pieces which start on the first step count too.
        runFrames(1);
        for (const char* piece : c.movingPieces)
            EXPECT_TRUE(running(find(layer, piece))) << c.theme << " " << piece;
    }
}

TEST_F(BackgroundLayerTest, GiftHillNeverShowsMoreThanThreeClouds) {
    BackgroundLayer* layer = showTheme(37);
    size_t most = 0;
    // The clouds that were moving at the last sample. Comparing against it turns a state into an
    // event: moving now but not before means a start.
    std::set<const engine::Node*> moving;
    int edgeStarts = 0;
    // 43200 steps of a quarter second are three hours of garden time.
    for (int frame = 0; frame < 4 * 60 * 60 * 3; ++frame) {
        runFrames(1, 0.25f);
        size_t clouds = 0;
        for (engine::Node* child : layer->getChildren()) {
            // rfind with position 0 matches at the very beginning only, so this skips children
            // whose name does not start with CloudSprite.
            if (child->getName().rfind("CloudSprite", 0) != 0)
                continue;
            ++clouds;
            // 153 is 60 percent of 255.
            EXPECT_EQ(child->getOpacity(), 153);
            const bool isMoving = running(child);
            // At frame 0 the set is still empty, so clouds already under way from showTheme would
            // look like starts and could be anywhere on the screen.
            if (isMoving && !moving.count(child) && frame > 0) {
                // After the first call a cloud sets off from the left edge.
                EXPECT_NEAR(child->getPositionX(), -child->getContentSize().width, 3.0f);
                ++edgeStarts;
            }
            if (isMoving)
                moving.insert(child);
            else
                moving.erase(child);
        }
        EXPECT_LE(clouds, 3u);
        most = std::max(most, clouds);
    }
    // The limit must be reached as well as kept, or a background without clouds would pass.
    EXPECT_EQ(most, 3u);
    // More than three starts among three cloud names mean that some name sets off again.
    EXPECT_GT(edgeStarts, 3);
    EXPECT_EQ(numbered(layer, "CloudSprite%d", 3).size(), 3u);
}

TEST_F(BackgroundLayerTest, FigureFollowsFourWithNineAndFiveWithTen) {
    const std::vector<int> fixed = {BackgroundLayer::nextHakuIndex(4),
                                    BackgroundLayer::nextHakuIndex(5)};
    EXPECT_EQ(fixed, (std::vector<int>{9, 10}));

    BackgroundLayer* layer = showTheme(37);
    engine::Node* haku = layer->getChildByName(BackgroundLayer::HAKU_SPRITE);
    ASSERT_NE(haku, nullptr);
    EXPECT_EQ(haku->getPosition(), engine::Vec2(457, 822));
    // Holds changes of figure, not samples: a figure played twice in a row leaves one entry.
    std::vector<int> played{layer->getHakuIndex()};
    // 14400 quarter seconds, one hour.
    for (int frame = 0; frame < 4 * 60 * 60; ++frame) {
        runFrames(1, 0.25f);
        if (layer->getHakuIndex() != played.back())
            played.push_back(layer->getHakuIndex());
    }
    std::set<int> seen(played.begin(), played.end());
    // Without a 4 and a 5 in the list, the loop below would say nothing about what follows them.
    EXPECT_TRUE(seen.count(4) && seen.count(5));
    // Figures other than 4 and 5 are followed by one from 1 to 7. As 9 and 10 lie outside that
    // range, they can enter the list after its first entry only behind 4 and 5. A valid run is 2,
    // 4, 9, 6, 5, 10, 1.
    for (size_t i = 1; i < played.size(); ++i) {
        const int before = played[i - 1];
        const int after = played[i];
        if (before == 4)
            EXPECT_EQ(after, 9);
        else if (before == 5)
            EXPECT_EQ(after, 10);
        else
            EXPECT_TRUE(after >= 1 && after <= 7) << before << " -> " << after;
    }
}

TEST_F(BackgroundLayerTest, FigureAnimationsHaveTheirFramesAndEndings) {
    struct Case {
        int index;
        size_t frames;
        const char* last;
    };
    // Figures 4 and 5 end on frames of their own, while 9 and 10 end on h0.png like 1 and 3.
    // Playing 4 then 9, or 5 then 10, thus brings the figure back to h0.png. The number in a file
    // name is not the frame count: 4 has three frames and ends on h4_4.png.
    const Case cases[] = {{1, 3, "h0.png"},   {3, 12, "h0.png"}, {4, 3, "h4_4.png"},
                          {5, 7, "h5_8.png"}, {9, 2, "h0.png"},  {10, 7, "h0.png"}};
    BackgroundLayer* layer = showTheme(37);
    engine::SpriteFrameCache* frames = engine::SpriteFrameCache::getInstance();
    for (const Case& c : cases) {
        engine::Animation* animation = layer->getHakuAnimation(c.index);
        ASSERT_NE(animation, nullptr) << c.index;
        EXPECT_EQ(animation->getFrameCount(), c.frames) << c.index;
        EXPECT_EQ(animation->getFrames().back()->getSpriteFrame(),
                  frames->getSpriteFrameByName(c.last))
            << c.index;
        // A tenth of a second per frame, so the twelve frames of figure 3 last 1.2 seconds.
        EXPECT_FLOAT_EQ(animation->getDelayPerUnit(), 0.1f);
        // Compared by pointer: the cache must hold this very animation under its name, such as
        // Haku9.
        EXPECT_EQ(
            engine::AnimationCache::getInstance()->getAnimation("Haku" + std::to_string(c.index)),
            animation);
    }
    // 0 and 11 lie just outside the range of figures and give null, so a caller has to check the
    // result.
    EXPECT_EQ(layer->getHakuAnimation(0), nullptr);
    EXPECT_EQ(layer->getHakuAnimation(11), nullptr);
}

TEST_F(BackgroundLayerTest, LanternFestivalLaunchesUpToThreeLightsOnEntry) {
    size_t most = 0;
    for (uint32_t seed = 1; seed <= 12; ++seed) {
        // The seed is set before showTheme because the lights launch inside that call; no frame is
        // run in this test.
        engine::Random::seed(seed);
        BackgroundLayer* layer = showTheme(40);
        std::vector<engine::Node*> lights = numbered(layer, "LightSprite%d", 3);
        size_t launched = 0;
        for (engine::Node* light : lights) {
            if (!running(light))
                continue;
            ++launched;
            // Already on their way: higher than a fresh one and partly lit.
            EXPECT_GE(light->getOpacity(), 63);
            // 1136 - 350 + 10 = 796 points is the lowest height accepted.
            EXPECT_GE(light->getPositionY(), H - 350 + 10);
            EXPECT_EQ(light->getLocalZOrder(), 1);
        }
        most = std::max(most, launched);
        // Showing the theme uses up the first run, and with it the launch on entry.
        EXPECT_FALSE(layer->isFirstRun());
        // Taken out so that the next seed's layer does not share the scene with this one.
        layer->removeFromParent();
    }
    // Three lights need not come with one seed, but one of the twelve has to bring them.
    EXPECT_EQ(most, 3u);
}

TEST_F(BackgroundLayerTest, LanternFestivalLaunchesAtMostOneLightEveryFiveSeconds) {
    BackgroundLayer* layer = showTheme(40);
    runFrames(1);
    std::vector<float> launches;
    // Filled with the lights launched on entry, which may come together and must not be counted as
    // timed launches.
    std::set<const engine::Node*> busy;
    for (engine::Node* light : numbered(layer, "LightSprite%d", 3)) {
        if (running(light))
            busy.insert(light);
    }
    // Five minutes at 60 frames a second.
    const int frames = 60 * 300;
    for (int frame = 1; frame <= frames; ++frame) {
        runFrames(1);
        for (engine::Node* light : numbered(layer, "LightSprite%d", 3)) {
            const bool isBusy = running(light);
            if (isBusy && !busy.count(light)) {
                launches.push_back(frame / 60.0f);
                // A launch is noticed on its first frame, when the light has barely begun to fade
                // in.
                EXPECT_LT(light->getOpacity(), 10);
            }
            if (isBusy)
                busy.insert(light);
            else
                busy.erase(light);
        }
    }
    // Fewer launches would leave too few gaps to judge the interval by.
    ASSERT_GE(launches.size(), 4u);
    // 4.95 instead of 5 allows three frames of rounding, as 0.05 x 60 = 3.
    for (size_t i = 1; i < launches.size(); ++i)
        EXPECT_GE(launches[i] - launches[i - 1], 4.95f) << launches[i];
}

TEST_F(BackgroundLayerTest, ShootingStarWaitsThenCrossesRightToLeft) {
    BackgroundLayer* layer = showTheme(32);
    engine::Node* star = layer->getChildByName(BackgroundLayer::STAR_SPRITE);
    ASSERT_NE(star, nullptr);
    const engine::Size size = star->getContentSize();
    const engine::Vec2 start = star->getPosition();
    // The star waits out of sight, ten points more than its own width beyond the right edge.
    EXPECT_FLOAT_EQ(start.x, W + size.width + 10);
    EXPECT_GE(start.y, H - size.height - 80);
    EXPECT_LE(start.y, H - size.height + 200);
    // Just short of ten seconds, the star must not have moved at all.
    runSeconds(9.9f);
    EXPECT_EQ(star->getPosition(), start);

    // It flies along its rotation, and comes back to the right side once across.
    bool crossed = false;
    engine::Vec2 previous = star->getPosition();
    for (int frame = 0; frame < 60 * 16 && !crossed; ++frame) {
        runFrames(1);
        const engine::Vec2 now = star->getPosition();
        // The flight goes left, so a growing x can only be the jump back to the start; the last
        // position before it must lie beyond the left edge.
        if (now.x > previous.x) {
            crossed = true;
            EXPECT_LT(previous.x, 0);
            EXPECT_FLOAT_EQ(now.x, W + size.width + 10);
        } else if (now != previous && previous != start) {
            // Frames at rest and the first step out of the start are passed over. A step of (-4,
            // -3) gives about -143.1 degrees, so the rotation must be near 180 + 143.1 = 323.1.
            const engine::Vec2 step = now - previous;
            const float degrees = std::atan2(step.y, step.x) * 180 / 3.14159265f;
            EXPECT_NEAR(star->getRotation(), 180 + std::fabs(degrees), 0.5f);
        }
        previous = now;
    }
    // The loop also ends when its 16 seconds run out, so the crossing itself needs a check.
    EXPECT_TRUE(crossed);
}

TEST_F(BackgroundLayerTest, BeckoningCatWalksAcrossAndStartsAgainFromTheLeft) {
    BackgroundLayer* layer = showTheme(40);
    auto* cat = layer->getChildByName<engine::Sprite*>(BackgroundLayer::CAT_SPRITE);
    ASSERT_NE(cat, nullptr);
    const float w = cat->getContentSize().width;
    EXPECT_FLOAT_EQ(cat->getPositionY(), 770);
    EXPECT_GE(cat->getPositionX(), -w / 2);
    EXPECT_LE(cat->getPositionX(), W - w);
    const float x0 = cat->getPositionX();
    runSeconds(10);
    // 100 points in ten seconds, a walk of 10 points a second from wherever the cat began.
    EXPECT_NEAR(cat->getPositionX() - x0, 100, 1);
    EXPECT_TRUE(engine::AnimationCache::getInstance()->hasAnimation("ManekiNeko"));

    float previous = cat->getPositionX();
    bool restarted = false;
    // 80 seconds at that pace cover 800 points, more than the screen's 640.
    for (int frame = 0; frame < 4 * 80 && !restarted; ++frame) {
        runFrames(1, 0.25f);
        if (cat->getPositionX() < previous) {
            restarted = true;
            // One step of 0.25 seconds moves the cat 2.5 points, so the last sample can fall that
            // far short of the edge; 3 allows for it.
            EXPECT_NEAR(previous, W + w / 2, 3);
            EXPECT_NEAR(cat->getPositionX(), -w / 2, 3);
        }
        previous = cat->getPositionX();
    }
    EXPECT_TRUE(restarted);
}

TEST_F(BackgroundLayerTest, SummerFansTurnAndTheKittenPlays) {
    BackgroundLayer* layer = showTheme(43);
    engine::Node* left = layer->getChildByName("BgFanSprite1");
    engine::Node* right = layer->getChildByName("BgFanSprite2");
    auto* kitten = layer->getChildByName<engine::Sprite*>("BgFansCatSprite");
    ASSERT_TRUE(left && right && kitten);
    EXPECT_EQ(left->getPosition(), engine::Vec2(136, 1026));
    EXPECT_EQ(right->getPosition(), engine::Vec2(518, 960));
    EXPECT_EQ(kitten->getPosition(), engine::Vec2(562, 500));
    const float turned = left->getRotation();
    std::set<std::string> shown;
    for (int frame = 0; frame < 180; ++frame) {
        runFrames(1);
        for (int n = 1; n <= 4; ++n) {
            const std::string name = "present3_coneco0" + std::to_string(n) + ".png";
            if (shows(kitten, name))
                shown.insert(name);
        }
    }
    // 180 frames are three seconds, so the fan turns 30 degrees a second. The angle is measured
    // from where it stood, not from zero.
    EXPECT_NEAR(left->getRotation() - turned, 90, 0.01f);
    EXPECT_EQ(shown.size(), 4u);
}

TEST_F(BackgroundLayerTest, IlluminationsAreLoadedOnceAndKeepGlowingInTurns) {
    BackgroundLayer* layer = showTheme(49);
    engine::Node* lights = layer->getChildByName(BackgroundLayer::ILLUMINATION_NODE);
    ASSERT_NE(lights, nullptr);
    std::vector<engine::Node*> bulbs = numbered(lights, "Light%d", 14);
    ASSERT_EQ(bulbs.size(), 14u);
    size_t lit = 0;
    // Opacities are read before a frame has run, so this is the state at the moment of opening.
    for (engine::Node* bulb : bulbs) {
        EXPECT_TRUE(running(bulb));
        lit += bulb->getOpacity() > 0 ? 1 : 0;
    }
    // Some are already glowing when the garden opens, most start dark.
    EXPECT_GT(lit, 0u);
    EXPECT_LT(lit, 14u);

    // A glow is a rise to full brightness after having been dark.
    std::vector<int> glows(14, 0);
    // A bulb is armed again by reaching 0 and disarmed by a counted glow, so staying at 255 counts
    // once. The opacities 0, 128, 255, 255, 0, 255 make two glows. Bulbs begin armed, so a first
    // rise counts even from half lit.
    std::vector<bool> dark(14, true);
    for (int frame = 0; frame < 60 * 60; ++frame) {
        runFrames(1);
        for (size_t i = 0; i < bulbs.size(); ++i) {
            const int opacity = bulbs[i]->getOpacity();
            if (opacity == 0)
                dark[i] = true;
            if (opacity == 255 && dark[i]) {
                ++glows[i];
                dark[i] = false;
            }
        }
    }
    for (size_t i = 0; i < bulbs.size(); ++i)
        EXPECT_GE(glows[i], 2) << "Light" << i + 1;
    // A minute of updates must not have added a second set of lights.
    EXPECT_EQ(childrenNamed(layer, BackgroundLayer::ILLUMINATION_NODE), 1u);
}

TEST_F(BackgroundLayerTest, SkyMeadowFliesTheStorkBehindThePicture) {
    BackgroundLayer* layer = showTheme(56);
    engine::Node* sky = layer->getChildByName(BackgroundLayer::PURE_LIGHT_NODE);
    ASSERT_NE(sky, nullptr);
    // A lower z order is drawn earlier, so the sky lies behind the picture.
    EXPECT_LT(sky->getLocalZOrder(), picture(layer)->getLocalZOrder());
    engine::Node* stork = sky->getChildByName(BackgroundLayer::STORK_NODE);
    ASSERT_NE(stork, nullptr);
    ASSERT_NE(stork->getActionByTag(BackgroundLayer::STORK_FLIGHT_TAG), nullptr);
    const float w = stork->getContentSize().width;
    const float x0 = stork->getPositionX();
    EXPECT_GE(x0, -w);
    EXPECT_LE(x0, W);

    // The wings beat while it flies at 12 points a second.
    auto* wing = stork->getChildByName<engine::Sprite*>("Wing");
    ASSERT_NE(wing, nullptr);
    // Collects the distinct textures the wing shows within one second; two mean that it beats.
    std::set<engine::Texture2D*> wings;
    for (int frame = 0; frame < 60; ++frame) {
        runFrames(1);
        wings.insert(wing->getTexture());
    }
    EXPECT_EQ(wings.size(), 2u);
    EXPECT_NEAR(stork->getPositionX() - x0, 12, 0.5f);

    // Once across, a later round sends it off again from beyond the left edge.
    float previous = stork->getPositionX();
    bool again = false;
    // 200 seconds at 12 points a second make 2400 points, ample for a full crossing.
    for (int frame = 0; frame < 4 * 200 && !again; ++frame) {
        runFrames(1, 0.25f);
        EXPECT_LE(numbered(sky, "CloudSprite%d", 5).size(), 2u);
        if (stork->getPositionX() < previous) {
            again = true;
            // A step covers 12 x 0.25 = 3 points, so the stork may already be that far from its
            // new start.
            EXPECT_NEAR(stork->getPositionX(), -1.5f * w, 3.5f);
        }
        previous = stork->getPositionX();
    }
    EXPECT_TRUE(again);
    EXPECT_EQ(childrenNamed(layer, BackgroundLayer::PURE_LIGHT_NODE), 1u);
}

TEST_F(BackgroundLayerTest, PinkBearParkAnimatesThePictureItself) {
    BackgroundLayer* layer = showTheme(64);
    std::set<std::string> shown;
    for (int frame = 0; frame < 60; ++frame) {
        runFrames(1);
        for (int n = 1; n <= 8; ++n) {
            char name[32];
            // %.2d pads to two digits, so 1 gives bg58_event_01.png.
            std::snprintf(name, sizeof(name), "bg58_event_%.2d.png", n);
            if (shows(picture(layer), name))
                shown.insert(name);
        }
    }
    EXPECT_EQ(shown.size(), 8u);
}
