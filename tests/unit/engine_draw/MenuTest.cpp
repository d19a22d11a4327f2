/*
 * Sends made-up touches to a menu with one image item and checks the item's state, its callback
 * and what reaches a layer below. SetUp writes the two button pictures, builds the scene with the
 * layer under the menu and runs one frame. The layer claims any touch that gets to it and counts
 * it, so _belowTouches tells whether the menu swallowed a touch or let it through, and _clicks
 * tells whether the item was activated.
 */
#include <gtest/gtest.h>

#include "engine/core/EventDispatcher.h"
#include "engine/core/EventListener.h"
#include "engine/core/Scene.h"
#include "engine/draw/Sprite.h"
#include "engine/ui/Menu.h"

#include "DrawFixture.h"

using namespace engine;

class MenuTest : public DrawTest {
protected:
    // The order matters: the base class sets the resource folder, the pictures go into it, and
    // only then can the item be created, since a missing normal picture gives null.
    void SetUp() override {
        DrawTest::SetUp();
        writeResource("btn.png", test_pictures::solidPng(40, 40, Color4B(0, 255, 0, 255)));
        writeResource("btn_on.png", test_pictures::solidPng(40, 40, Color4B(255, 0, 0, 255)));
        director()->setDesignResolutionSize(640, 1136, ResolutionPolicy::SHOW_ALL);

        Scene* scene = Scene::create();
        // A layer underneath that would take any touch the menu lets through.
        Layer* below = Layer::create();
        auto* listener = EventListenerTouchOneByOne::create();
        listener->onTouchBegan = [this](Touch*, Event*) {
            ++_belowTouches;
            return true;
        };
        below->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, below);
        scene->addChild(below);

        _item = MenuItemImage::create("btn.png", "btn_on.png", [this](Ref* sender) {
            EXPECT_EQ(sender, _item);
            ++_clicks;
        });
        ASSERT_NE(_item, nullptr);
        _item->setPosition(100, 200);
        // The null pointer ends the list of items.
        _menu = Menu::create(_item, nullptr);
        _menu->setPosition(Vec2::ZERO);
        scene->addChild(_menu);
        director()->runWithScene(scene);
        runFrames(1);
    }

    EventDispatcher* input() const { return director()->getEventDispatcher(); }
    // Decides by the visibility of the selected image alone. The cast relies on _item having been
    // made by MenuItemImage.
    Node* shownImage() const {
        auto* sprite = static_cast<MenuItemSprite*>(_item);
        return sprite->getSelectedImage()->isVisible() ? sprite->getSelectedImage()
                                                       : sprite->getNormalImage();
    }

    MenuItem* _item = nullptr;
    Menu* _menu = nullptr;
    int _clicks = 0;
    int _belowTouches = 0;
};

TEST_F(MenuTest, ReleaseInsideActivatesAndTheSelectedImageShowsWhilePressed) {
    EXPECT_EQ(_item->getContentSize(), Size(40, 40));
    auto* sprite = static_cast<MenuItemSprite*>(_item);
    EXPECT_EQ(shownImage(), sprite->getNormalImage());

    input()->touchBegan(0, Vec2(110, 210));
    EXPECT_TRUE(_item->isSelected());
    EXPECT_EQ(shownImage(), sprite->getSelectedImage());
    // Pressing only selects; the callback waits for the release.
    EXPECT_EQ(_clicks, 0);
    input()->touchEnded(0, Vec2(110, 210));
    EXPECT_EQ(_clicks, 1);
    EXPECT_EQ(shownImage(), sprite->getNormalImage());
    // The menu swallowed the touch.
    EXPECT_EQ(_belowTouches, 0);
}

// The touch that slides off must deselect the item before it ends, and a cancelled one must
// deselect it without a click even though it is still over the item.
TEST_F(MenuTest, ReleaseOutsideOrCancelDoesNothing) {
    input()->touchBegan(0, Vec2(100, 200));
    input()->touchMoved(0, Vec2(300, 500));
    EXPECT_FALSE(_item->isSelected());
    input()->touchEnded(0, Vec2(300, 500));

    input()->touchBegan(1, Vec2(100, 200));
    input()->touchCancelled(1, Vec2(100, 200));
    EXPECT_EQ(_clicks, 0);
    EXPECT_FALSE(_item->isSelected());
}

TEST_F(MenuTest, TouchesMissingTheItemsOrADisabledMenuPassThrough) {
    input()->touchBegan(0, Vec2(400, 400));
    input()->touchEnded(0, Vec2(400, 400));
    EXPECT_EQ(_belowTouches, 1);

    // Each obstacle is undone before the next is set, so one cause is tested at a time: disabled
    // item, disabled menu, hidden menu. With the miss above that makes four touches for the layer.
    _item->setEnabled(false);
    input()->touchBegan(0, Vec2(100, 200));
    input()->touchEnded(0, Vec2(100, 200));
    _item->setEnabled(true);
    _menu->setEnabled(false);
    input()->touchBegan(0, Vec2(100, 200));
    input()->touchEnded(0, Vec2(100, 200));
    _menu->setEnabled(true);
    _menu->setVisible(false);
    input()->touchBegan(0, Vec2(100, 200));
    input()->touchEnded(0, Vec2(100, 200));

    EXPECT_EQ(_clicks, 0);
    EXPECT_EQ(_belowTouches, 4);
}

// The menu is taken out of the scene while it is still handling the touch. Afterwards the test
// reads only the counter, as the menu and its item may be gone.
TEST_F(MenuTest, AnItemMayRemoveTheMenuFromItsCallback) {
    _item->setCallback([this](Ref*) {
        ++_clicks;
        _menu->removeFromParent();
    });
    input()->touchBegan(0, Vec2(100, 200));
    input()->touchEnded(0, Vec2(100, 200));
    runFrames(1);
    EXPECT_EQ(_clicks, 1);
}

TEST_F(MenuTest, ItemImageWithAMissingFileIsNull) {
    EXPECT_EQ(MenuItemImage::create("missing.png", "btn_on.png"), nullptr);
    EXPECT_EQ(logLines().size(), 1u);
}

TEST_F(MenuTest, AlignsItemsAroundItsOrigin) {
    Menu* menu = Menu::create();
    MenuItem* a = MenuItemImage::create("btn.png", "");
    MenuItem* b = MenuItemImage::create("btn.png", "");
    menu->addChild(a);
    menu->addChild(b);
    menu->alignItemsVertically(10);
    // Two items of 40 and a gap of 10 take 90, from 45 down to -45, so the centres lie at 25 and
    // -25. Side by side without a gap they take 80, with centres at -20 and 20.
    EXPECT_EQ(a->getPosition(), Vec2(0, 25));
    EXPECT_EQ(b->getPosition(), Vec2(0, -25));
    menu->alignItemsHorizontally(0);
    EXPECT_EQ(a->getPosition(), Vec2(-20, 0));
    EXPECT_EQ(b->getPosition(), Vec2(20, 0));
}
