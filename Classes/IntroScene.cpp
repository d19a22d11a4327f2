/*
 * Shows the splash picture while it prepares what later screens draw. Entering the scene adds the
 * picture, makes sure there is a user id and calls getDate. Once the transition is over it sets
 * the texture key, registers the sprite sheets, builds the named animations, shows the ad and
 * starts a timer, whose callback starts the music and opens the main scene.
 */
#include "IntroScene.h"

#include <cstdio>

#include "engine/actions/Actions.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/draw/Sprite.h"
#include "engine/frames/SpriteFrameCache.h"
#include "engine/render/TextureContainer.h"

#include "Config/BuildSettings.h"
#include "common/Animations.h"
#include "common/ScreenFlow.h"
#include "kz/AdmobHelper.h"
#include "kz/Audio.h"
#include "kz/UserData.h"

namespace {

// Pairs a frame list with the texture container that its frames are cut from.
struct SpriteSheet {
    const char* frameList;
    const char* texture;
};

constexpr SpriteSheet SPRITE_SHEETS[] = {
    {"cats/cats1.plist", "cats/cats1.pvr.ccz"},
    {"cats/cats2.plist", "cats/cats2.pvr.ccz"},
    {"cats/cats3.plist", "cats/cats3.pvr.ccz"},
    {"friend/friends1.plist", "friend/friends1.pvr.ccz"},
    {"pack1.plist", "pack1.pvr.ccz"},
    {"pack2.plist", "pack2.pvr.ccz"},
};

// Returns a function that writes a frame number into the pattern: frame 2 of
// "water_shortage%d.png" gives "water_shortage2.png". The lambda keeps the pointer and not a copy
// of the text, so the pattern must outlive it, as string literals do. A name too long for
// FRAME_NAME_SIZE is cut off.
Animations::FrameNamer numbered(const char* format) {
    return [format](char* buffer, int frame) {
        std::snprintf(buffer, Animations::FRAME_NAME_SIZE, format, frame);
    };
}

}  // namespace

engine::Scene* IntroScene::createScene() {
    return ScreenFlow::sceneOf(IntroScene::create());
}

bool IntroScene::init() {
    return kz::DateLayer::init();
}

void IntroScene::onEnter() {
    kz::DateLayer::onEnter();
    addSplash();
    // On first launch this creates and stores the player's id.
    kz::UserData::getInstance()->getUserId();
    getDate();
}

void IntroScene::onEnterTransitionDidFinish() {
    kz::DateLayer::onEnterTransitionDidFinish();
    // All four key parts are set before the sheets are added, so they are in place when a sheet is
    // first drawn and decoded.
    engine::TextureContainer::setKeyPart(0, SPRIG_TEXTURE_KEY0);
    engine::TextureContainer::setKeyPart(1, SPRIG_TEXTURE_KEY1);
    engine::TextureContainer::setKeyPart(2, SPRIG_TEXTURE_KEY2);
    engine::TextureContainer::setKeyPart(3, SPRIG_TEXTURE_KEY3);
    // The sheets go first so that the frame names used by buildAnimations are already in the frame
    // cache.
    loadSpriteSheets();
    buildAnimations();
    kz::AdmobHelper::showAd();
    // The delay runs as an action of this layer, so the captured pointer refers to the node that
    // runs the callback.
    runAction(engine::Sequence::create(engine::DelayTime::create(HAND_OVER_DELAY),
                                       engine::CallFunc::create([this] { handOver(); }), nullptr));
}

void IntroScene::onExit() {
    kz::BaseLayer::onExit();
}

void IntroScene::loadSpriteSheets() {
    engine::SpriteFrameCache* frames = engine::SpriteFrameCache::getInstance();
    // The frames are there at once; each sheet's pixels are decoded when first drawn.
    for (const SpriteSheet& sheet : SPRITE_SHEETS)
        frames->addSpriteFramesDecodedOnUse(sheet.frameList, sheet.texture);
}

void IntroScene::buildAnimations() {
    Animations::cache("ANIMETION_DRY", 1, 2, 0.5f, numbered("water_shortage%d.png"));
    Animations::cacheEating();
    Animations::cache("CROP_SILVER", 1, 5, 0.1f, numbered("fish_s%d.png"));
    Animations::cache("CROP_GOLD", 1, 5, 0.1f, numbered("fish_g%d.png"));
    Animations::cache("LOADING", 1, 9, 0.1f, numbered("loading_accounting%d.png"));
}

void IntroScene::addSplash() {
    engine::Sprite* splash = engine::Sprite::create("splash.png");
    // A missing picture leaves the intro without a splash; the rest of the start-up goes on.
    if (!splash)
        return;
    engine::Director* director = engine::Director::getInstance();
    engine::Vec2 origin = director->getVisibleOrigin();
    engine::Size visible = director->getVisibleSize();
    // The anchor is the middle of the picture's lower edge, so it stands on the bottom of the
    // visible area and scaling grows it upwards and to both sides.
    splash->setAnchorPoint(engine::Vec2(0.5f, 0));
    splash->setPosition(origin.x + visible.width / 2, origin.y);
    float width = splash->getContentSize().width;
    // Brings the picture to a width of 640 units: one 1280 wide is scaled by 0.5. The test avoids
    // dividing by zero.
    if (width > 0)
        splash->setScale(640 / width);
    splash->setName("SplashSprite");
    addChild(splash);
}

void IntroScene::handOver() {
    kz::Audio::getInstance()->playBgm("bgm_all.mp3", true);
    ScreenFlow::open(SceneID::MAIN);
}
