/*
 * Plays short animations on a sprite and reads back which part of the texture it shows. The
 * fixture cuts one 30 x 10 texture into three 10 x 10 frames side by side, so the x of the
 * sprite's texture rect tells which picture is up. The tests build an animation from those frames,
 * run it as an action and step the clock with runFrames, where a video frame is 1/60 s. Expected
 * values are therefore counted in steps: 0.1 s is six of them. The last test leaves the clock
 * alone and follows reference counts through the animation cache.
 */
#include <cairo.h>

#include <vector>

#include "engine/actions/Actions.h"
#include "engine/actions/Animate.h"
#include "engine/draw/Sprite.h"
#include "engine/frames/SpriteFrame.h"
#include "engine/render/Texture2D.h"

#include "ActionsFixture.h"

using namespace engine;

namespace {

// The pixels are never painted, since these tests look at rectangles and not at colours. The
// surface reference taken here is given back here, so a caller has just the RefPtr to look after.
RefPtr<Texture2D> makeTexture(int width, int height) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    RefPtr<Texture2D> texture = Texture2D::createWithSurface(surface);
    cairo_surface_destroy(surface);
    return texture;
}

}  // namespace

class AnimateTest : public ActionsTest {
protected:
    void SetUp() override {
        ActionsTest::SetUp();
        _texture = makeTexture(30, 10);
        for (int i = 0; i < 3; ++i) {
            _frames.push_back(SpriteFrame::create(_texture.get(), Rect(10.0f * i, 0, 10, 10)));
        }
        // The sprite starts on the full 30 x 10 rectangle. That width differs from a frame's 10,
        // which is how shownFrame tells the original picture from an animation frame.
        _sprite = Sprite::createWithTexture(_texture.get(), Rect(0, 0, 30, 10));
        _scene->addChild(_sprite);
    }

    // Which of the three frames the sprite shows: 0..2, or -1 for its own whole picture.
    int shownFrame() const {
        // The frames start at x = 0, 10 and 20, so an origin of 20 gives picture 2. The width is
        // tested first because the whole picture also starts at x = 0 and would pass for picture
        // 0.
        const Rect& rect = _sprite->getTextureRect();
        if (rect.size.width != 10)
            return -1;
        return static_cast<int>(rect.origin.x / 10);
    }

    // The pointers are borrowed from _frames, which must outlive the use of the list.
    std::vector<SpriteFrame*> frames() const {
        std::vector<SpriteFrame*> list;
        for (const auto& frame : _frames)
            list.push_back(frame.get());
        return list;
    }

    RefPtr<Texture2D> _texture;
    std::vector<RefPtr<SpriteFrame>> _frames;
    // Held by the scene, which gets it in SetUp; the fixture keeps a plain pointer.
    Sprite* _sprite = nullptr;
};

TEST_F(AnimateTest, SwitchesFramesOnTimeLoopsAndRestoresTheOriginalFrame) {
    Animation* animation = Animation::createWithSpriteFrames(frames(), 0.1f, 2);
    animation->setRestoreOriginalFrame(true);
    Animate* animate = Animate::create(animation);
    ASSERT_NE(animate, nullptr);
    // Three pictures of 0.1 s, played twice, make 0.6 s, which is the 36 steps of the loop below.
    EXPECT_FLOAT_EQ(animate->getDuration(), 3 * 0.1f * 2);
    _sprite->runAction(animate);

    // A sample is taken after the step, so step 6 is already at 0.1 s and shows picture 1. Picture
    // 0 is thus seen five times in the first run and six times in the second.
    std::vector<int> shown;
    for (int i = 0; i < 36; ++i) {
        runFrames(1);
        shown.push_back(shownFrame());
    }
    // Six video frames per picture: 0 1 2, then the second run.
    std::vector<int> expected;
    for (int picture : {0, 1, 2, 0, 1, 2})
        expected.insert(expected.end(), 6, picture);
    expected.erase(expected.begin());  // the first picture shows from the first step on
    expected.push_back(-1);            // the last step ends the play: the original is back
    EXPECT_EQ(shown, expected);
    EXPECT_EQ(_sprite->getContentSize(), Size(30, 10));
    EXPECT_EQ(_sprite->getNumberOfRunningActions(), 0u);
}

TEST_F(AnimateTest, HonoursDelayUnitsAndKeepsTheLastFrame) {
    Animation* animation = Animation::create();
    animation->addFrame(AnimationFrame::create(_frames[0].get(), 1));
    animation->addFrame(AnimationFrame::create(_frames[1].get(), 2));
    animation->addFrame(AnimationFrame::create(_frames[2].get(), 1));
    animation->setDelayPerUnit(0.1f);
    EXPECT_FLOAT_EQ(animation->getDuration(), 0.4f);
    _sprite->runAction(Repeat::create(Animate::create(animation), 2));

    // With units 1, 2 and 1 the pictures change at 0.1 s and 0.3 s. Step 6 reaches the first
    // change, step 17 is at 0.283 s and step 18 reaches the second.
    runFrames(6);
    EXPECT_EQ(shownFrame(), 1);
    runFrames(11);
    EXPECT_EQ(shownFrame(), 1);  // two units: still the middle picture at 0.28 s
    runFrames(1);
    EXPECT_EQ(shownFrame(), 2);
    runFrames(6);
    EXPECT_EQ(shownFrame(), 0);  // the second round starts over
    // Step 48 is 0.8 s, the end of the second round. Restoring was not asked for here, so picture
    // 2 stays.
    runFrames(24);
    EXPECT_EQ(shownFrame(), 2);
    EXPECT_EQ(_sprite->getNumberOfRunningActions(), 0u);
}

TEST_F(AnimateTest, NullsAndNonSpriteTargetsAreHarmless) {
    LogCapture log;
    EXPECT_EQ(Animate::create(nullptr), nullptr);
    Animation* animation = Animation::createWithSpriteFrames({_frames[0].get(), nullptr}, 0.1f);
    EXPECT_EQ(animation->getFrameCount(), 1u);
    // One line comes from the null animation and one from the null entry in the frame list, which
    // is skipped while the good frame is kept.
    EXPECT_EQ(log.lines().size(), 2u);

    Node* plain = addNode();
    plain->runAction(Animate::create(animation));
    runFrames(10);
    // The capture still holds the two earlier lines, so running on a plain node adds a single
    // line, not one for each of the ten steps.
    EXPECT_EQ(log.lines().size(), 3u);
    EXPECT_EQ(plain->getNumberOfRunningActions(), 0u);
}

TEST_F(AnimateTest, CacheKeepsAnimationsByNameAndLogsAMiss) {
    AnimationCache* cache = AnimationCache::getInstance();
    RefPtr<Animation> eat = Animation::createWithSpriteFrames(frames(), 0.2f);
    RefPtr<Animation> rebuilt = Animation::createWithSpriteFrames(frames(), 0.2f);
    // The count before caching is measured, not assumed to be 1. It serves for rebuilt as well,
    // which was created in the same way.
    const unsigned int unowned = eat->getReferenceCount();
    cache->addAnimation(eat.get(), "ANIMETION_EAT");
    EXPECT_EQ(cache->getAnimation("ANIMETION_EAT"), eat.get());
    EXPECT_EQ(eat->getReferenceCount(), unowned + 1);

    // Storing under a name already taken replaces the entry: the cache lets go of eat, and the
    // number of entries stays 1.
    cache->addAnimation(rebuilt.get(), "ANIMETION_EAT");
    EXPECT_EQ(cache->getAnimation("ANIMETION_EAT"), rebuilt.get());
    EXPECT_EQ(eat->getReferenceCount(), unowned);
    EXPECT_EQ(cache->getAnimationCount(), 1u);

    LogCapture log;
    EXPECT_EQ(cache->getAnimation("LOADING"), nullptr);
    EXPECT_FALSE(cache->hasAnimation("LOADING"));
    // The one line is from getAnimation; hasAnimation can be used to ask without logging.
    EXPECT_EQ(log.lines().size(), 1u);

    cache->removeAnimation("ANIMETION_EAT");
    EXPECT_FALSE(cache->hasAnimation("ANIMETION_EAT"));
    EXPECT_EQ(rebuilt->getReferenceCount(), unowned);
}
