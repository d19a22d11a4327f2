/*
 * Checks how screens are opened through factories registered by id, how they fade in, and how
 * documents are loaded into a given class. The fixture registers scenes named after their id, so
 * the running scene's name tells which factory made it. An opened scene is the running one at once
 * while its fade still goes on, so tests run frames before judging the result. The last test draws
 * through a real renderer to see which pictures stay decoded after a fade.
 */
#include <cairo.h>

#include <string>

#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/draw/Sprite.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"

#include "GameTestFixture.h"
#include "LogCapture.h"
#include "common/AlertLayer.h"
#include "common/AlertLayerReader.h"
#include "common/ScreenFlow.h"
#include "kz/GameData.h"

namespace {

// Scenes that say which factory made them.
engine::Scene* sceneNamed(const std::string& name) {
    engine::Scene* scene = engine::Scene::create();
    scene->setName(name);
    return scene;
}

}  // namespace

class ScreenFlowTest : public GameTestFixture {
protected:
    void SetUp() override {
        GameTestFixture::SetUp();
        kz::GameData::getInstance();  // the search paths of the device language
        for (SceneID id : {SceneID::MAIN, SceneID::SHOP, SceneID::HOUSE}) {
            // The name carries the id's number: MAIN gives "scene0", SHOP "scene1" and HOUSE
            // "scene2", which are the values the tests compare with.
            const std::string name = "scene" + std::to_string(static_cast<int>(id));
            // The name is captured by value, because the factory is called long after this turn of
            // the loop has ended.
            ScreenFlow::registerScene(id, [name] { return sceneNamed(name); });
        }
        director()->runWithScene(sceneNamed("start"));
        runFrames(1);
    }

    static std::string runningName() {
        engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
        return scene ? scene->getName() : "<none>";
    }
};

TEST_F(ScreenFlowTest, OpeningAnIdFadesToAFreshSceneOfItsFactory) {
    ScreenFlow::open(SceneID::HOUSE);
    engine::Scene* incoming = director()->getRunningScene();
    // The new scene counts as running as soon as open() returns, before a frame of the fade has
    // run.
    EXPECT_EQ(runningName(), "scene2");

    // Stops two frames short of the end; the four frames after it reach two past it. Both checks
    // hold without relying on the exact last frame.
    runFrames(static_cast<int>(ScreenFlow::FADE_SECONDS * 60) - 2);
    EXPECT_FALSE(incoming->isTransitionFinished()) << "the fade is not over yet";
    runFrames(4);
    EXPECT_TRUE(incoming->isTransitionFinished());

    ScreenFlow::open(SceneID::HOUSE);
    EXPECT_NE(director()->getRunningScene(), incoming) << "every opening makes a new scene";
}

TEST_F(ScreenFlowTest, AnIdWithoutAFactoryLeavesTheRunningSceneAndSaysSo) {
    // Registering an empty factory over the fixture's one makes the id count as unregistered.
    ScreenFlow::registerScene(SceneID::SHOP, nullptr);
    // Has to exist before the call whose message it is to catch.
    LogCapture log;
    ScreenFlow::open(SceneID::SHOP);
    runFrames(20);
    EXPECT_EQ(runningName(), "start");
    EXPECT_TRUE(log.contains("no scene registered for id 1"));
}

TEST_F(ScreenFlowTest, ClosedScreensGoBackToTheHouseOnlyWhenItWasLast) {
    const struct {
        SceneID last;
        const char* expected;
    } cases[] = {
        {SceneID::HOUSE, "scene2"},
        {SceneID::MAIN, "scene0"},
        {SceneID::SHOP, "scene0"},
    };
    for (const auto& c : cases) {
        // Only HOUSE leads back to itself. With SHOP as the last scene, MAIN's "scene0" opens, not
        // "scene1".
        kz::GameData::getInstance()->setLastSceneID(c.last);
        ScreenFlow::openLastScene();
        EXPECT_EQ(runningName(), c.expected) << static_cast<int>(c.last);
        // Lets this fade run on before the next case opens another scene.
        runFrames(20);
    }
}

TEST_F(ScreenFlowTest, ADocumentLoadsAsItsClassOrNotAtAll) {
    AlertLayer* alert = ScreenFlow::load<AlertLayer, AlertLayerReader>(AlertLayer::DOCUMENT);
    ASSERT_NE(alert, nullptr);

    // Created after the successful load, so the lines it holds come from the failing ones.
    LogCapture log;
    // A document whose root is a plain node, and one that is not there.
    EXPECT_EQ((ScreenFlow::load<AlertLayer, AlertLayerReader>("csb/main/MainScene.csb")), nullptr);
    EXPECT_EQ((ScreenFlow::load<AlertLayer, AlertLayerReader>("csb/none/Missing.csb")), nullptr);
    EXPECT_EQ(ScreenFlow::loadDocument("csb/none/Missing.csb"), nullptr);
    EXPECT_FALSE(log.lines().empty());
}

// Drawn as the window draws: the garden keeps the pictures it showed, a screen left for it lets
// go of its own, and a screen entered again shows its picture from its first frame on.
TEST_F(ScreenFlowTest, AFinishedFadeLetsGoOfThePicturesOnlyTheScreenBeforeUsed) {
    const char* const GARDEN_PICTURE = "main/header_bar.png";
    const char* const SHOP_PICTURE = "main/footer_bar.png";
    // The picture name is the only difference between the scenes, so it also identifies which of
    // them holds a texture.
    auto sceneShowing = [](const char* picture) {
        engine::Scene* scene = engine::Scene::create();
        engine::Sprite* sprite = engine::Sprite::create(picture);
        EXPECT_NE(sprite, nullptr) << picture;
        if (sprite) {
            sprite->setPosition(320, 568);
            scene->addChild(sprite);
        }
        return scene;
    };
    ScreenFlow::registerScene(SceneID::MAIN, [&] { return sceneShowing(GARDEN_PICTURE); });
    ScreenFlow::registerScene(SceneID::SHOP, [&] { return sceneShowing(SHOP_PICTURE); });
    cairo_surface_t* frame = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 640, 1136);
    engine::Renderer renderer(frame);
    // With a renderer in place the frames are really drawn, and drawing is what the decoded check
    // below depends on.
    director()->setRenderer(&renderer);
    engine::TextureCache* textures = engine::TextureCache::getInstance();
    auto decoded = [textures](const char* picture) {
        engine::Texture2D* texture = textures->getTextureForKey(picture);
        // False both when the cache has no such texture and when it has one without pixels.
        return texture && texture->hasPixels();
    };

    ScreenFlow::open(SceneID::MAIN);
    runFrames(30);
    EXPECT_TRUE(decoded(GARDEN_PICTURE));
    ScreenFlow::open(SceneID::SHOP);
    runFrames(30);
    EXPECT_TRUE(decoded(SHOP_PICTURE));
    // The garden was the screen before this one, yet its picture survives the finished fade,
    // unlike the shop's further down.
    EXPECT_TRUE(decoded(GARDEN_PICTURE)) << "the garden's own stay";

    ScreenFlow::open(SceneID::MAIN);
    runFrames(30);
    // Stricter than a false decoded(): the cache entry itself is gone.
    EXPECT_EQ(textures->getTextureForKey(SHOP_PICTURE), nullptr);
    EXPECT_TRUE(decoded(GARDEN_PICTURE));

    // Entered again: drawn on the first frame after the midpoint, the picture is there.
    engine::Scene* garden = director()->getDisplayedScene();
    ScreenFlow::open(SceneID::SHOP);
    // Runs frame by frame and stops at the first one that shows the new scene. The limit of 30
    // ends the loop if the change never comes, and the next check then fails.
    for (int frames = 0; frames < 30 && director()->getDisplayedScene() == garden; ++frames)
        runFrames(1);
    EXPECT_NE(director()->getDisplayedScene(), garden);
    EXPECT_TRUE(decoded(SHOP_PICTURE));
    // The renderer is a local object drawing on this surface, so the director has to let go of it
    // before the surface is destroyed and the test returns.
    director()->setRenderer(nullptr);
    cairo_surface_destroy(frame);
}
