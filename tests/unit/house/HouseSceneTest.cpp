/*
 * Drives the whole house screen by touch: entering it, feeding with the bowl, camera mode and the
 * picture of the entire room. Each test stores its cats before openHouse builds the screen, then
 * acts through taps, drags and scrolls, and reads the result from the nodes and the user data.
 * Timing matters here, since a button press can be refused because of a recent scroll, and a
 * picture takes some frames to finish. Node pointers taken from one house are not valid after the
 * next openHouse, which resets the director.
 */
#include <gtest/gtest.h>

#include "engine/draw/Sprite.h"
#include "engine/files/FileUtils.h"
#include "engine/ui/Menu.h"
#include "engine/ui/ScrollView.h"

#include "HouseTestFixture.h"
#include "common/PhotoLargeLayer.h"
#include "help/HelpHouseLayer.h"
#include "kz/SceneID.h"

namespace {

class HouseSceneTest : public HouseTestFixture {
protected:
    // Looks the button up afresh in the current house; the header node must exist, as its result
    // is used unchecked.
    engine::Node* headerButton(const char* name) const {
        return _house->getChildByName(HouseScene::HEADER_NODE)->getChildByName(name);
    }
};

TEST_F(HouseSceneTest, EnteringShowsTheStoredCatsInTheirSpots) {
    storeHouse({{3, CAT_A}, {11, CAT_B}});
    storeCat(CAT_B, 2, NEED_EXP, 1000);
    ASSERT_NE(openHouse(), nullptr);

    EXPECT_EQ(kz::GameData::getInstance()->getLastSceneID(), SceneID::HOUSE);
    // Spots are numbered from 1, and the last one is SPOT_COUNT itself.
    for (int spot = 1; spot <= HouseLayer::SPOT_COUNT; ++spot) {
        SCOPED_TRACE(spot);
        HouseCatSprite* cat = catAt(spot);
        engine::Node* marker = room()->getSpotNode(spot)->getChildByName(HouseLayer::PHOTO_MARKER);
        // An empty spot has neither a cat nor a photo marker, so there is nothing more to check on
        // it.
        if (spot != 3 && spot != 11) {
            EXPECT_EQ(cat, nullptr);
            EXPECT_EQ(marker, nullptr);
            continue;
        }
        ASSERT_NE(cat, nullptr);
        EXPECT_EQ(cat->getCatId(), spot == 3 ? CAT_A : CAT_B);
        // The tag carries the spot number, not the cat's id.
        EXPECT_EQ(cat->getTag(), spot);
        EXPECT_EQ(cat->getPhase(), 3);
        ASSERT_NE(marker, nullptr);
        // Markers are made with the cats but stay hidden until camera mode.
        EXPECT_FALSE(marker->isVisible());
    }
    // Only the whole-room picture is offered, where the small one would be.
    EXPECT_FALSE(headerButton(HouseScene::SMALL_BUTTON)->isVisible());
    EXPECT_FALSE(headerButton(HouseScene::LARGE_BUTTON)->isVisible());
    EXPECT_EQ(headerButton(HouseScene::LARGE_BUTTON)->getPosition(),
              headerButton(HouseScene::SMALL_BUTTON)->getPosition());
    // The scrolled area must match the room's size for the view to reach every part of it and
    // nothing beyond.
    EXPECT_EQ(_house->getScrollView()->getInnerContainerSize(), room()->getContentSize());
    EXPECT_NE(_house->getChildByName(HouseScene::VIDEO_MENU_NAME), nullptr);
}

// A stored theme the tables lack (an import can bring one) is drawn as the default room.
TEST_F(HouseSceneTest, AHouseThemeWithoutARowShowsTheDefaultRoomAndItsCats) {
    // Stored before the house opens, because the room picks its background while it is built.
    user()->setHouseThemeId(999);
    storeHouse({{3, CAT_A}});
    ASSERT_NE(openHouse(), nullptr);
    ASSERT_NE(room(), nullptr);
    ASSERT_NE(catAt(3), nullptr);
    auto* background = room()->getChildByName<engine::Sprite*>(HouseLayer::BACKGROUND_SPRITE);
    ASSERT_NE(background, nullptr);
    ASSERT_NE(background->getTexture(), nullptr);
    // Only part of the path is compared, so the folder in front of the file name does not matter.
    EXPECT_NE(background->getTexture()->getPath().find(HouseLayer::DEFAULT_BACKGROUND),
              std::string::npos);
}

TEST_F(HouseSceneTest, OnlyTheFirstVisitOpensTheHouseHelp) {
    // The lambda reads _house when it is called, so the same one serves both houses opened below.
    auto helpShown = [this]() {
        for (engine::Node* child : _house->getChildren()) {
            if (dynamic_cast<HelpHouseLayer*>(child))
                return true;
        }
        return false;
    };
    // The fixture's SetUp marks the tutorial as done, which has to be undone to make this a first
    // visit.
    settings()->setBoolForKey(USER_DEFAULT_KEY_FOR_TUTORIAL_HOUSE, false);
    ASSERT_NE(openHouse(), nullptr);
    EXPECT_TRUE(helpShown());

    user()->setHouseTutorialDone();
    ASSERT_NE(openHouse(), nullptr);
    EXPECT_FALSE(helpShown());
}

TEST_F(HouseSceneTest, TheBowlFeedsOnlyWhenPutDownAwayFromItsButton) {
    storeHouse({{6, CAT_A}});
    storeCat(CAT_A, 1, 0, 1000);
    ASSERT_NE(openHouse(), nullptr);
    // The cat stands right where the bowl hangs while the finger is still on the button.
    const engine::Vec2 button(FOOD_BUTTON_X, FOOD_BUTTON_Y);
    const engine::Vec2 held =
        button + engine::Vec2(HouseScene::BOWL_OFFSET_X, HouseScene::BOWL_OFFSET_Y);
    // The foot goes 40 points below the hanging bowl, which puts the cat's body under it. Without
    // that, the missing meal below would prove nothing about the button.
    moveSpotTo(6, held - engine::Vec2(0, 40));

    events()->touchBegan(0, button);
    runFrames(1);
    ASSERT_NE(_house->getFoodBowl(), nullptr);
    EXPECT_TRUE(_house->getFoodBowl()->isVisible());
    EXPECT_EQ(_house->getFoodBowl()->getPosition(), held);
    // A shift of (5, 3) is small enough to leave the finger on the button, so the release counts
    // as putting the bowl back.
    events()->touchMoved(0, button + engine::Vec2(5, 3));
    runFrames(1);
    events()->touchEnded(0, button + engine::Vec2(5, 3));
    runFrames(1);
    EXPECT_FALSE(_house->getFoodBowl()->isVisible());
    EXPECT_FALSE(catAt(6)->isEating());
    EXPECT_EQ(user()->getCatExp(CAT_A), 0);

    // Put down over the cat with the finger off the button, it is eaten.
    dragBowlTo(held + engine::Vec2(0, 70));
    EXPECT_TRUE(catAt(6)->isEating());
    EXPECT_EQ(user()->getCatExp(CAT_A), 30);
    EXPECT_FALSE(_house->getFoodBowl()->isVisible());
    // After a meal the bowl goes back to the button, ready for the next drag.
    EXPECT_EQ(_house->getFoodBowl()->getPosition(), button);
}

TEST_F(HouseSceneTest, OverTwoOverlappingCatsOnlyTheLowerSpotEats) {
    storeHouse({{2, CAT_A}, {5, CAT_B}});
    ASSERT_NE(openHouse(), nullptr);
    const engine::Vec2 place(400, 500);
    moveSpotTo(2, place);
    moveSpotTo(5, place + engine::Vec2(30, 10));  // drawn over spot 2

    // The bowl's middle lands at (420, 560), over both cats. The lower spot number decides,
    // although spot 5 is drawn on top.
    dragBowlTo(place + engine::Vec2(20, 60));
    EXPECT_TRUE(catAt(2)->isEating());
    EXPECT_FALSE(catAt(5)->isEating());
    // Neither cat has a stored record here, so both start at 0 experience and one meal gives 30.
    EXPECT_EQ(user()->getCatExp(CAT_A), 30);
    EXPECT_EQ(user()->getCatExp(CAT_B), 0);
}

TEST_F(HouseSceneTest, TheWholeRoomPictureWaitsForTheFourthFrameAfterAScroll) {
    storeHouse({{7, CAT_A}});
    ASSERT_NE(openHouse(), nullptr);
    _house->readyToTakePhoto();
    engine::Node* large = headerButton(HouseScene::LARGE_BUTTON);
    ASSERT_TRUE(large->isVisible());

    // The finger is already on the button when the view moves; it lifts k frames later.
    auto clickAfterScroll = [&](int frames) {
        events()->touchBegan(0, worldCentreOf(large));
        runFrames(1);
        // Each round jumps to a different place, from 0 to 40 percent.
        _house->getScrollView()->jumpToPercentHorizontal(frames * 10.0f);
        EXPECT_TRUE(_house->isScrolling());
        runFrames(frames);
        // Read before the release, which may start the capture.
        const long releasedAt = now();
        events()->touchEnded(0, worldCentreOf(large));
        return releasedAt;
    };
    // Releases 0 to 3 frames after the scroll are refused; the fourth frame is the first that lets
    // the press through.
    for (int frames = 0; frames <= 3; ++frames) {
        SCOPED_TRACE(frames);
        clickAfterScroll(frames);
        EXPECT_FALSE(_house->isCapturing());
    }
    const long shotAt = clickAfterScroll(4);
    EXPECT_TRUE(_house->isCapturing());
    // The design is back to the screen's at once; the picture is as large as the room.
    EXPECT_EQ(director()->getDesignResolutionSize(), engine::Size(640, 1136));
    // The capture spans several frames at most; the limit turns one that never ends into a failed
    // assertion instead of a hang.
    for (int frame = 0; frame < 60 && _house->isCapturing(); ++frame)
        runFrames(1);
    ASSERT_FALSE(_house->isCapturing());

    PhotoLargeLayer* popup = nullptr;
    // Keeps the first pop-up found, which is recognised by its type rather than by a name.
    for (engine::Node* child : _house->getChildren())
        popup = popup ? popup : dynamic_cast<PhotoLargeLayer*>(child);
    ASSERT_NE(popup, nullptr);
    const std::string& path = popup->getPhotoPath();
    EXPECT_EQ(path, writablePath() + "cats_house_" + std::to_string(shotAt) + ".png");
    EXPECT_TRUE(engine::FileUtils::getInstance()->isFileExist(path));
    EXPECT_TRUE(room()->getSpotNode(7)->getChildByName(HouseLayer::PHOTO_MARKER)->isVisible());
}

TEST_F(HouseSceneTest, CancellingAFocusKeepsCameraModeUntilTheSecondClose) {
    storeHouse({{7, CAT_A}, {8, CAT_B}});
    ASSERT_NE(openHouse(), nullptr);
    _house->readyToTakePhoto();
    EXPECT_TRUE(_house->isCameraMode());
    EXPECT_FALSE(_house->getChildByName(HouseScene::FOOTER_NODE)->isVisible());
    // Scrolling by finger is off in camera mode, and the second close has to give it back.
    EXPECT_FALSE(_house->getScrollView()->isTouchEnabled());
    engine::Node* marker8 = room()->getSpotNode(8)->getChildByName(HouseLayer::PHOTO_MARKER);
    EXPECT_TRUE(marker8->isVisible());

    tapAt(catCentre(7));
    EXPECT_EQ(_house->getFocusedCatId(), CAT_A);
    ASSERT_NE(_house->getFocusFrame(), nullptr);
    // The frame is centred on the tapped cat, not on its foot.
    EXPECT_EQ(_house->getFocusFrame()->getPosition(), catCentre(7));
    // A focus hides the markers of the other cats too.
    EXPECT_FALSE(marker8->isVisible());

    // One menu serves both closes: the first tap drops the focus, the second leaves camera mode.
    auto* close = dynamic_cast<engine::Menu*>(_house->getChildByName(CameraLayer::TAKE_PHOTO_MENU));
    ASSERT_NE(close, nullptr);
    engine::Node* closeItem = close->getChildren().front();
    tap(closeItem);
    EXPECT_EQ(_house->getFocusedCatId(), 0);
    EXPECT_EQ(_house->getFocusFrame(), nullptr);
    EXPECT_TRUE(_house->isCameraMode());
    EXPECT_TRUE(marker8->isVisible());
    // The item's pointer is used again below, so the menu has to be there still after the first
    // tap.
    ASSERT_NE(_house->getChildByName(CameraLayer::TAKE_PHOTO_MENU), nullptr);

    tap(closeItem);
    EXPECT_FALSE(_house->isCameraMode());
    // The menu is removed with camera mode, so closeItem must not be touched from here on.
    EXPECT_EQ(_house->getChildByName(CameraLayer::TAKE_PHOTO_MENU), nullptr);
    EXPECT_TRUE(_house->getChildByName(HouseScene::FOOTER_NODE)->isVisible());
    EXPECT_TRUE(_house->getScrollView()->isTouchEnabled());
    EXPECT_FALSE(marker8->isVisible());
}

}  // namespace
