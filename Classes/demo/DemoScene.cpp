/*
 * Builds one portrait scene, 640 by 1136 units, out of labels, sprites, looping actions, a frame
 * animation and a menu button. create() allocates the scene and runs init(), which adds the parts
 * group by group. Pictures that cannot be loaded are skipped, so the scene still comes up without
 * them. After that the tap count is the only state the scene itself changes: the button's callback
 * raises it and writes it into the status label.
 */
#include "demo/DemoScene.h"

#include <string>
#include <vector>

#include "engine/Actions.h"
#include "engine/Animation.h"
#include "engine/Audio.h"
#include "engine/Label.h"
#include "engine/Layer.h"
#include "engine/Menu.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"
#include "engine/TextureContainer.h"

#include "Config/BuildSettings.h"

using namespace engine;

namespace {

constexpr float DESIGN_WIDTH = 640;
constexpr float DESIGN_HEIGHT = 1136;
constexpr float CENTRE_X = DESIGN_WIDTH / 2;
const char* const CAT_SHEET = "cats/cats1.plist";
constexpr int CAT_FRAMES = 6;
constexpr float CAT_FRAME_SECONDS = 0.12f;

Label* makeLabel(const std::string& text, float size, const Color4B& colour, const char* name) {
    Label* label = Label::createWithSystemFont(text, Label::FALLBACK_FAMILY, size);
    label->setTextColor(colour);
    label->setName(name);
    return label;
}

// A picture, or nothing when the generated art is not there (the scene still runs).
Sprite* addPicture(Node* parent, const std::string& file, const Vec2& position, const char* name,
                   int tag) {
    Sprite* sprite = Sprite::create(file);
    if (!sprite)
        return nullptr;
    sprite->setPosition(position);
    sprite->setName(name);
    sprite->setTag(tag);
    parent->addChild(sprite);
    return sprite;
}

}  // namespace

Scene* DemoScene::createScene() {
    return DemoScene::create();
}

DemoScene* DemoScene::create() {
    auto* scene = new DemoScene();
    // init() runs before autorelease(), so a scene that failed is still owned here alone and can
    // be deleted directly.
    if (scene->init()) {
        scene->autorelease();
        return scene;
    }
    delete scene;
    return nullptr;
}

bool DemoScene::init() {
    if (!Scene::init())
        return false;
    setName("DemoScene");
    addBackground();
    addTitles();
    addSprites();
    addAnimatedCat();
    addButton();
    return true;
}

void DemoScene::addBackground() {
    LayerColor* colour =
        LayerColor::create(Color4B(207, 232, 244, 255), DESIGN_WIDTH, DESIGN_HEIGHT);
    colour->setName("BackgroundColor");
    // Negative z-orders keep both backgrounds behind the sprites, which are added at the default
    // 0. The picture at -1 covers this colour at -2, which is what remains when the picture is
    // missing.
    addChild(colour, -2);
    if (Sprite* picture = Sprite::create("demo/background.png")) {
        picture->setPosition(CENTRE_X, DESIGN_HEIGHT / 2);
        picture->setName("BackgroundPicture");
        addChild(picture, -1);
    }
}

void DemoScene::addTitles() {
    Label* chinese = makeLabel("你好，猫咪花园", 48, Color4B(64, 96, 122, 255), "TitleLabel");
    chinese->setPosition(CENTRE_X, 1030);
    chinese->enableOutline(Color4B::WHITE, 2);
    addChild(chinese, 1);
    Label* english = makeLabel("Hello, cat garden", 32, Color4B(64, 96, 122, 255), "EnglishLabel");
    english->setPosition(CENTRE_X, 970);
    addChild(english, 1);
}

void DemoScene::addSprites() {
    if (Sprite* star = addPicture(this, "demo/star.png", Vec2(150, 820), "Star", 1)) {
        // One full turn takes 4 seconds. RotateBy is relative, so each repeat carries on from the
        // angle where the last one ended.
        star->runAction(RepeatForever::create(RotateBy::create(4.0f, 360)));
    }
    if (Sprite* ball = addPicture(this, "demo/ball.png", Vec2(490, 820), "Ball", 2)) {
        // ScaleTo aims at absolute sizes, so the ball swells to 1.25 and returns to 1.0 every 1.2
        // seconds without drifting.
        ball->runAction(RepeatForever::create(
            Sequence::create(ScaleTo::create(0.6f, 1.25f), ScaleTo::create(0.6f, 1.0f))));
    }
    addPicture(this, "demo/diamond.png", Vec2(150, 560), "Diamond", 3);
    if (Sprite* drop = addPicture(this, "demo/drop.png", Vec2(490, 560), "Drop", 4)) {
        // The two relative moves must cancel out: 40 up, then 40 down, brings the drop back to y
        // 560 every 1.6 seconds.
        drop->runAction(RepeatForever::create(Sequence::create(
            MoveBy::create(0.8f, Vec2(0, 40)), MoveBy::create(0.8f, Vec2(0, -40)))));
    }
}

void DemoScene::addAnimatedCat() {
    // The sheets are enciphered; the game's intro sets the same key from the build settings.
    if (!TextureContainer::hasKey()) {
        // The key has to be in place before the sheet is loaded below; one that was set earlier is
        // left alone.
        TextureContainer::setKey(
            {SPRIG_TEXTURE_KEY0, SPRIG_TEXTURE_KEY1, SPRIG_TEXTURE_KEY2, SPRIG_TEXTURE_KEY3});
    }
    SpriteFrameCache* frames = SpriteFrameCache::getInstance();
    frames->addSpriteFramesWithFile(CAT_SHEET);
    std::vector<SpriteFrame*> cat;
    // Frame names count from 1, chara1_c1.png to chara1_c6.png. A missing frame is left out, which
    // shortens the loop instead of stopping it.
    for (int i = 1; i <= CAT_FRAMES; ++i) {
        std::string name = "chara1_c" + std::to_string(i) + ".png";
        if (SpriteFrame* frame = frames->getSpriteFrameByName(name))
            cat.push_back(frame);
    }
    // front() below needs at least one frame, so without any the scene simply has no cat.
    if (cat.empty())
        return;
    Sprite* sprite = Sprite::createWithSpriteFrame(cat.front());
    sprite->setName("CatAnimation");
    sprite->setPosition(CENTRE_X, 800);
    addChild(sprite, 1);
    // With all six frames found, one round lasts 6 x 0.12 = 0.72 seconds.
    Animation* animation = Animation::createWithSpriteFrames(cat, CAT_FRAME_SECONDS);
    sprite->runAction(RepeatForever::create(Animate::create(animation)));
}

void DemoScene::addButton() {
    MenuItemImage* button = MenuItemImage::create("demo/button.png", "demo/button_pressed.png",
                                                  "demo/button_disabled.png",
                                                  [this](Ref* sender) { onButtonTapped(sender); });
    // Made before the button is checked, so _status is set even when the button could not be
    // created.
    _status = makeLabel("还没有点击", 36, Color4B(40, 60, 80, 255), STATUS_LABEL_NAME);
    _status->setPosition(CENTRE_X, 200);
    addChild(_status, 1);
    if (!button)
        return;
    button->setName(BUTTON_NAME);
    button->setPosition(CENTRE_X, 320);
    Menu* menu = Menu::create(button, nullptr);
    menu->setName("DemoMenu");
    // With the menu at the origin, the button's position inside it equals its scene position,
    // (320, 320).
    menu->setPosition(Vec2::ZERO);
    addChild(menu, 2);
}

void DemoScene::onButtonTapped(Ref* sender) {
    (void)sender;
    ++_taps;
    _status->setString("已点击 " + std::to_string(_taps));
    AudioEngine::getInstance()->playEffect("decision.mp3");
}
