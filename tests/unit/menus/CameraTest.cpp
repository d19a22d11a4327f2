/*
 * Takes photos of a cat through camera mode and checks what becomes of them. A tap on the focus
 * frame captures the screen, a pop-up shows the framed part, and its Yes button writes a file and
 * records its name in the cat's album. The tests enter camera mode first and then focus on a cat,
 * as a capture needs a frame, and the frame is gone once a capture ends. WholePictureTest covers
 * the wider house picture, which goes to the device's gallery and not to the album.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Layer.h"
#include "engine/draw/Label.h"
#include "engine/draw/RenderTexture.h"
#include "engine/draw/Sprite.h"
#include "engine/files/FileUtils.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/ui/Text.h"

#include "Config/Config.h"
#include "MenusFixture.h"
#include "common/AlertLayer.h"
#include "common/PhotoLargeLayer.h"
#include "common/PhotoLayer.h"
#include "kz/Localization.h"
#include "kz/UserData.h"

namespace {

// Two opaque colours that are easy to tell apart, so single pixels of a saved photo show which
// part of the screen it holds.
const engine::Color4B SKY(40, 90, 200, 255);
const engine::Color4B MARK(220, 30, 30, 255);

class CameraTest : public MenusTest {
protected:
    // The frame's picture is 320 x 320: centred here its box is (140, 140) to (460, 460).
    static constexpr float FRAME_X = 300;
    static constexpr float FRAME_Y = 300;

    // Any cat will do, so the id is read from the first record of the table instead of being
    // written here.
    void SetUp() override {
        MenusTest::SetUp();
        _catId = KZMapAt(KZVectorAt(kz::GameData::getInstance()->getCats(), 0).asValueMap(), "id")
                     .asInt();
    }

    // The screen in camera mode: a blue backdrop with a red square at (150, 150) to
    // (250, 250), the frame focused on the cat.
    RecordingScreen* focusedScreen() {
        RecordingScreen* screen = runScreen();
        // The negative orders keep both layers behind the screen's own children, with the square
        // in front of the backdrop.
        screen->addChild(engine::LayerColor::create(SKY), -2);
        engine::LayerColor* mark = engine::LayerColor::create(MARK, 100, 100);
        mark->setPosition(150, 150);
        screen->addChild(mark, -1);
        // Camera mode has to be on before a cat is focused.
        screen->readyToTakePhoto();
        screen->onCameraFocus(_catId, engine::Vec2(FRAME_X, FRAME_Y));
        runFrames(1);
        return screen;
    }

    // A tap on the frame and the frames until the pop-up is up.
    PhotoLayer* capture(RecordingScreen* screen) {
        tapAt(engine::Vec2(FRAME_X, FRAME_Y));
        // The picture is not ready at the tap; the pop-up follows some frames later. If it has not
        // come by then the result is null, so callers assert on it before use.
        runSeconds(0.2f);
        return childOf<PhotoLayer>(screen);
    }

    // Records names and creates no files, which is enough for tests that depend on the number of
    // photos.
    void storePhotos(int count) {
        std::vector<std::string> names;
        for (int i = 0; i < count; ++i)
            names.push_back("photo" + std::to_string(i) + ".png");
        kz::UserData::getInstance()->savePhotos(_catId, names);
    }

    static std::string textOf(PhotoLayer* popup) {
        return dynamic_cast<engine::ui::Text*>(popup->getPopupChild("TextLabel"))->getString();
    }
    static bool isShown(PhotoLayer* popup, const char* name) {
        return popup->getPopupChild(name)->isVisible();
    }
    static bool exists(const std::string& path) {
        return engine::FileUtils::getInstance()->isFileExist(path);
    }
    static bool sameColour(const engine::Color4B& a, const engine::Color4B& b) {
        return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
    }

    int _catId = 0;
};

// The frame's box runs from 140 to 460 both ways. With 30 points beside it the grab area spans x
// 110 to 490, so 111 and 489 grab while 109 and 491 do not; with 40 above and below it spans y 100
// to 500. A finger that moves 10 points or less still captures, and 11 makes it a drag.
TEST_F(CameraTest, GrabMarginsAndTapSlopDecideBetweenCaptureAndDrag) {
    struct Case {
        engine::Vec2 start;
        float move;  // to the right
        bool grabs;  // the frame follows the finger
        bool captures;
    };
    // The grab area runs 30 points beside the frame and 40 above and below it.
    const Case cases[] = {
        {{FRAME_X, FRAME_Y}, 0, true, true},   {{FRAME_X, FRAME_Y}, 10, true, true},
        {{FRAME_X, FRAME_Y}, 11, true, false}, {{111, FRAME_Y}, 0, true, true},
        {{109, FRAME_Y}, 0, false, false},     {{489, FRAME_Y}, 0, true, true},
        {{491, FRAME_Y}, 0, false, false},     {{FRAME_X, 499}, 0, true, true},
        {{FRAME_X, 501}, 0, false, false},     {{FRAME_X, 101}, 5, true, true},
        {{FRAME_X, 99}, 30, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("start (" + std::to_string(c.start.x) + ", " + std::to_string(c.start.y) +
                     ") move " + std::to_string(c.move));
        RecordingScreen* screen = focusedScreen();
        // Drops the sounds of getting this far, so that effects() holds those of the touch alone.
        audio()->clear();
        engine::Rect before = screen->getFocusFrame()->getBoundingBox();
        engine::Vec2 end = c.start + engine::Vec2(c.move, 0);
        events()->touchBegan(0, c.start);
        runFrames(1);
        events()->touchMoved(0, end);
        // Measured before the finger lifts, because the frame is gone after a capture.
        engine::Rect after = screen->getFocusFrame()->getBoundingBox();
        EXPECT_FLOAT_EQ(after.origin.x - before.origin.x, c.grabs ? c.move : 0.0f);
        EXPECT_FLOAT_EQ(after.origin.y, before.origin.y);
        events()->touchEnded(0, end);
        EXPECT_EQ(screen->isCapturing(), c.captures);
        EXPECT_EQ(effects() == std::vector<std::string>{"camera.mp3"}, c.captures);
        // The capture ends before the next case starts a fresh engine.
        runSeconds(0.3f);
        // Had the capture still been running, it would reach into the next case.
        EXPECT_FALSE(screen->isCapturing());
    }
}

// Follows one photo from the tap to the album: question, file, confirmation and close. A second
// photo then checks that files do not overwrite each other.
TEST_F(CameraTest, CaptureShowsTheFramedPartAndYesSavesItIntoTheAlbum) {
    RecordingScreen* screen = focusedScreen();
    PhotoLayer* popup = capture(screen);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->getLocalZOrder(), 6);
    EXPECT_EQ(popup->getCatId(), _catId);
    // Texture rows count from the top: 1136 - 140 - 320.
    EXPECT_TRUE(popup->getPhotoSprite()->getTextureRect().equals(engine::Rect(140, 676, 320, 320)));
    EXPECT_EQ(textOf(popup), Localization::getText(3));
    EXPECT_FALSE(isShown(popup, "TwitterButton"));
    EXPECT_FALSE(isShown(popup, "CloseButton"));
    // The capture is over and camera mode goes on without a focus.
    EXPECT_FALSE(screen->isCapturing());
    // The capture clears the focus, with 0 meaning no cat, but leaves the camera menu in place for
    // the next photo.
    EXPECT_EQ(screen->getFocusedCatId(), 0);
    EXPECT_EQ(screen->getFocusFrame(), nullptr);
    EXPECT_TRUE(screen->getChildByName(CameraLayer::TAKE_PHOTO_MENU)->isVisible());

    tap(popup->getPopupChild("YesButton"));
    std::string name = std::to_string(engine::Clock::getInstance().nowSeconds()) + ".png";
    std::vector<std::string> album = kz::UserData::getInstance()->getPhotos(_catId);
    ASSERT_EQ(album.size(), 1u);
    // Compares the length alone: the name is made of clock seconds, and those read here may differ
    // from the ones used for saving.
    EXPECT_EQ(album[0].size(), name.size());
    std::string saved = writablePath() + album[0];
    EXPECT_EQ(popup->getPhotoPath(), saved);
    EXPECT_EQ(textOf(popup), Localization::getText(5));
    EXPECT_FALSE(isShown(popup, "YesButton"));
    EXPECT_FALSE(isShown(popup, "NoButton"));
    EXPECT_TRUE(isShown(popup, "CloseButton"));

    // The saved photo is the framed part, the right way up: the red square sits 10 points
    // in from its lower left corner.
    engine::Texture2D* photo = engine::TextureCache::getInstance()->addImage(saved);
    ASSERT_NE(photo, nullptr);
    EXPECT_EQ(photo->getPixelsWide(), 320);
    EXPECT_EQ(photo->getPixelsHigh(), 320);
    // The frame starts at 140 and the square at 150, so in the photo the square covers x 10 to 110
    // and, counted from the top, rows 320 - 110 = 210 to 310. Pixel (60, 260) is its centre, (60,
    // 150) lies above it and (200, 260) to its right. In an upside-down photo the square would
    // cover rows 10 to 110 and the first check would fail.
    EXPECT_TRUE(sameColour(photo->getPixel(60, 260), MARK));
    EXPECT_TRUE(sameColour(photo->getPixel(60, 150), SKY));
    EXPECT_TRUE(sameColour(photo->getPixel(200, 260), SKY));

    tap(popup->getPopupChild("CloseButton"));
    EXPECT_EQ(childOf<PhotoLayer>(screen), nullptr);
    // Closing after a saved photo reports to the screen, once.
    EXPECT_EQ(screen->photoTakedCount, 1);

    // Another photo within the same second is a file of its own; the first stays as it was.
    const std::string firstBytes = engine::FileUtils::getInstance()->getStringFromFile(saved);
    // The first capture cleared the focus, so a new one is needed before the frame can be tapped
    // again.
    screen->onCameraFocus(_catId, engine::Vec2(FRAME_X, FRAME_Y));
    runFrames(1);
    PhotoLayer* second = capture(screen);
    ASSERT_NE(second, nullptr);
    tap(second->getPopupChild("YesButton"));
    album = kz::UserData::getInstance()->getPhotos(_catId);
    ASSERT_EQ(album.size(), 2u);
    EXPECT_NE(album[1], album[0]);
    EXPECT_TRUE(exists(writablePath() + album[1]));
    EXPECT_EQ(engine::FileUtils::getInstance()->getStringFromFile(saved), firstBytes);
}

TEST_F(CameraTest, NoRemovesThePopupWithoutItsCloseCallback) {
    RecordingScreen* screen = focusedScreen();
    PhotoLayer* popup = capture(screen);
    ASSERT_NE(popup, nullptr);
    // The camera sound has been played by now; clearing leaves just the sound of the No button to
    // compare.
    audio()->clear();
    tap(popup->getPopupChild("NoButton"));
    EXPECT_EQ(childOf<PhotoLayer>(screen), nullptr);
    // No drops the photo: the screen is not told of one and the album stays empty.
    EXPECT_EQ(screen->photoTakedCount, 0);
    EXPECT_EQ(effects(), std::vector<std::string>{"return.mp3"});
    EXPECT_TRUE(kz::UserData::getInstance()->getPhotos(_catId).empty());
}

TEST_F(CameraTest, PhotoFileGoneWhenItsSaveIsReportedRecordsNothing) {
    RecordingScreen* screen = focusedScreen();
    PhotoLayer* popup = capture(screen);
    ASSERT_NE(popup, nullptr);
    engine::Node* yes = popup->getPopupChild("YesButton");
    // The centre of the button, counted from its lower left corner and turned into the screen
    // coordinates that touches use.
    engine::Vec2 point = yes->convertToWorldSpace(
        engine::Vec2(yes->getContentSize().width / 2, yes->getContentSize().height / 2));
    // The touch is sent by hand, with no frame after its end, so the test can step in between the
    // press of Yes and the report of the save.
    events()->touchBegan(0, point);
    runFrames(1);
    events()->touchEnded(0, point);
    EXPECT_TRUE(popup->isSaving());
    // The report comes on the next frame; the file is gone before it.
    std::string written =
        writablePath() + std::to_string(engine::Clock::getInstance().nowSeconds()) + ".png";
    // The assert also shows that the file had been written by then, so it is its removal that
    // makes the save fail.
    ASSERT_TRUE(engine::FileUtils::getInstance()->removeFile(written));
    runFrames(1);
    EXPECT_FALSE(popup->isSaving());
    EXPECT_TRUE(kz::UserData::getInstance()->getPhotos(_catId).empty());
    // The pop-up goes back to its question with the Yes button in view, so the photo can be saved
    // again; the tap below does so and succeeds.
    EXPECT_EQ(textOf(popup), Localization::getText(3));
    EXPECT_TRUE(isShown(popup, "YesButton"));

    tap(yes);
    EXPECT_EQ(kz::UserData::getInstance()->getPhotos(_catId).size(), 1u);
}

TEST_F(CameraTest, CaptureThatNeverAppearsFailsWithAnAlert) {
    RecordingScreen* screen = focusedScreen();
    tapAt(engine::Vec2(FRAME_X, FRAME_Y));
    ASSERT_TRUE(screen->isCapturing());
    // The path becomes known some frames after the tap. Five frames at most are allowed, so a path
    // that never comes fails the assert below instead of looping for ever.
    for (int i = 0; i < 5 && screen->getCapturedPath().empty(); ++i)
        runFrames(1);
    ASSERT_FALSE(screen->getCapturedPath().empty());
    engine::FileUtils::getInstance()->removeFile(screen->getCapturedPath());
    LogCapture log;
    // With its file removed, the capture keeps waiting for it: still busy after 0.45 seconds and
    // given up by 0.55, so the limit lies between the two.
    runSeconds(0.45f);
    EXPECT_TRUE(screen->isCapturing());
    runSeconds(0.1f);
    EXPECT_TRUE(log.contains("Capture screen failed."));
    EXPECT_FALSE(screen->isCapturing());
    EXPECT_EQ(childOf<PhotoLayer>(screen), nullptr);
    // The failure ends in an alert instead of the pop-up, and camera mode goes on: the frame is
    // gone but the menu is still in view.
    auto* alert = dynamic_cast<AlertLayer*>(screen->getChildByName(CameraLayer::ALERT_NAME));
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(
        alert->getChildByName("Popup")->getChildByName<engine::Label*>("MessageText")->getString(),
        Localization::getText(2));
    EXPECT_EQ(screen->getFocusFrame(), nullptr);
    EXPECT_TRUE(screen->getChildByName(CameraLayer::TAKE_PHOTO_MENU)->isVisible());
}

TEST_F(CameraTest, FullAlbumRefusesTheFocus) {
    // 29 photos leave room for one more, so the focus is accepted; at 30 it is refused before any
    // picture is taken, and the alert names the cat.
    storePhotos(29);
    RecordingScreen* screen = focusedScreen();
    EXPECT_EQ(screen->getFocusedCatId(), _catId);
    ASSERT_NE(screen->getFocusFrame(), nullptr);

    storePhotos(30);
    // A new screen, so the focus accepted above cannot be mistaken for one accepted now.
    screen = runScreen();
    screen->readyToTakePhoto();
    screen->onCameraFocus(_catId, engine::Vec2(FRAME_X, FRAME_Y));
    runFrames(1);
    EXPECT_EQ(screen->getFocusedCatId(), 0);
    EXPECT_EQ(screen->getFocusFrame(), nullptr);
    auto* alert = dynamic_cast<AlertLayer*>(screen->getChildByName(CameraLayer::ALERT_NAME));
    ASSERT_NE(alert, nullptr);
    std::string name = kz::GameData::getInstance()->getCatData(_catId).at("name").asString();
    EXPECT_EQ(
        alert->getChildByName("Popup")->getChildByName<engine::Label*>("MessageText")->getString(),
        Localization::getAlbumIsFull(name));
}

TEST_F(CameraTest, ShortDisplaysLowerTheCrop) {
    struct Case {
        float frameHeight;
        float cropY;
    };
    // The crop's top edge is the display height less 460, the frame's upper edge: 140 for its
    // lower edge plus 320 for its size. Above 960 the height used is the full 1136, so both 1136
    // and 961 give 676. From 960 down the frame's real height is used: 960 - 460 = 500 and 800 -
    // 460 = 340.
    const Case cases[] = {{1136, 676}, {961, 676}, {960, 500}, {800, 340}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.frameHeight);
        RecordingScreen* screen = focusedScreen();
        // The width shrinks with the height, so the proportions stay those of 640 x 1136 and the
        // height alone makes the difference.
        director()->setFrameSize(engine::Size(640 * c.frameHeight / 1136, c.frameHeight));
        EXPECT_FLOAT_EQ(screen->cropRectForFrame().origin.y, c.cropY);
    }
}

TEST_F(CameraTest, CloseButtonLeavesCameraMode) {
    RecordingScreen* screen = focusedScreen();
    engine::Node* menu = screen->getChildByName(CameraLayer::TAKE_PHOTO_MENU);
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->getLocalZOrder(), 6);
    // 96-point button: x = 640 - 96 + 10, y = 96 + 80.
    audio()->clear();
    tapAt(engine::Vec2(554, 176));
    EXPECT_EQ(effects(), std::vector<std::string>{"return.mp3"});
    // Leaving camera mode removes the menu, whereas a capture leaves it visible, and takes the
    // frame and the focus with it.
    EXPECT_EQ(screen->getChildByName(CameraLayer::TAKE_PHOTO_MENU), nullptr);
    EXPECT_EQ(screen->getFocusFrame(), nullptr);
    EXPECT_EQ(screen->getFocusedCatId(), 0);
    // Without a frame a touch neither grabs nor captures.
    tapAt(engine::Vec2(FRAME_X, FRAME_Y));
    EXPECT_FALSE(screen->isCapturing());
}

// Keeps the screen and helpers of CameraTest and adds a picture file to hand over as if it had
// been captured.
class WholePictureTest : public CameraTest {
protected:
    // A picture twice as wide as the window, as the house's large capture writes.
    std::string writeWidePicture() {
        engine::RenderTexture* picture = engine::RenderTexture::create(1280, 480);
        picture->begin();
        picture->visitNode(engine::LayerColor::create(SKY, 1280, 480));
        picture->end();
        // EXPECT and not ASSERT, because a fatal assertion cannot be used in a function that
        // returns a value.
        EXPECT_TRUE(picture->saveToFile("cats_house_1767225600.png", true, nullptr));
        runFrames(1);
        return writablePath() + "cats_house_1767225600.png";
    }
};

TEST_F(WholePictureTest, WidePictureGoesToTheGalleryAndIsDroppedOnClose) {
    // Closes the pop-up in both ways: after saving to the gallery, and by refusing at once. Either
    // way the file and its cached texture must be gone.
    for (const char* closing : {"CloseButton", "NoButton"}) {
        SCOPED_TRACE(closing);
        RecordingScreen* screen = focusedScreen();
        std::string path = writeWidePicture();
        // Calls the handler for a finished capture directly with the picture's path, so no touch
        // or frame is involved.
        screen->afterCaptured(true, path);
        runFrames(1);
        auto* popup = childOf<PhotoLargeLayer>(screen);
        ASSERT_NE(popup, nullptr);
        // The large pop-up is itself a PhotoLayer, so searching for the base type must find this
        // same node and no second pop-up.
        EXPECT_EQ(childOf<PhotoLayer>(screen), popup);
        EXPECT_EQ(popup->getPhotoPath(), path);
        EXPECT_EQ(textOf(popup), Localization::getText(4));
        std::vector<engine::Sprite*> shown =
            childrenOf<engine::Sprite>(popup->getPopupChild("PhotoFrame"));
        ASSERT_EQ(shown.size(), 3u);
        // The photo is the last of the three sprites. At 0.3 its 1280 points take up 384, which
        // fits into a window 640 wide.
        EXPECT_FLOAT_EQ(shown.back()->getScale(), 0.3f);
        EXPECT_EQ(shown.back()->getContentSize().width, 1280);

        // Yes hands the path to the device's gallery once and swaps the question for a
        // confirmation with a close button.
        if (std::string(closing) == "CloseButton") {
            tap(popup->getPopupChild("YesButton"));
            ASSERT_EQ(callsOf("addImageToGallery").size(), 1u);
            EXPECT_EQ(callsOf("addImageToGallery")[0].args.at(0), path);
            EXPECT_EQ(textOf(popup), Localization::getText(6));
            EXPECT_TRUE(isShown(popup, "CloseButton"));
            EXPECT_FALSE(isShown(popup, "YesButton"));
        }
        tap(popup->getPopupChild(closing));
        EXPECT_EQ(childOf<PhotoLayer>(screen), nullptr);
        EXPECT_FALSE(exists(path));
        EXPECT_EQ(engine::TextureCache::getInstance()->getTextureForKey(path), nullptr);
        // The screen counts a photo after the gallery save, but not after a refusal.
        EXPECT_EQ(screen->photoTakedCount, std::string(closing) == "CloseButton" ? 1 : 0);
        // Even a saved house picture stays out of the cat's album.
        EXPECT_TRUE(kz::UserData::getInstance()->getPhotos(_catId).empty());
    }
}

}  // namespace
