/*
 * Plays the album screens as a player would: photos are stored for a cat, the list or one album is
 * opened, nodes are tapped, and labels, textures, sounds, files and user data are checked. A photo
 * is a file in the writable folder plus a name in the user data, and several tests let the two
 * disagree. The album learns its cat from the selected id in the user data, which openAlbum sets
 * before it creates the scene and a tap on the list sets by itself. After a tap that changes the
 * screen, screenAfterFade has to run before runningScreen can fetch the new scene.
 */
#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/draw/Sprite.h"
#include "engine/files/FileUtils.h"
#include "engine/render/Texture2D.h"

#include "host/HostTable.h"

#include "EcologyTestFixture.h"
#include "TestPictures.h"
#include "album/AlbumDetailScene.h"
#include "album/AlbumListScene.h"
#include "album/PhotoDeleteConfirmLayer.h"
#include "kz/GameData.h"
#include "kz/Localization.h"
#include "kz/NativeUtility.h"

namespace fs = std::filesystem;

class AlbumTest : public EcologyTest {
protected:
    // The path ends in a separator, so file names are simply appended to it.
    static std::string writable() { return engine::FileUtils::getInstance()->getWritablePath(); }

    // Photo files in the writable folder, stored for the cat in that order.
    static void storePhotos(int catId, const std::vector<std::string>& names) {
        // The content does not matter to the tests, so one bundled picture stands for every photo.
        const std::string picture =
            engine::FileUtils::getInstance()->fullPathForFilename("cats/no_picture.png");
        for (const std::string& name : names) {
            // Empty names and names with a slash get no file but are still saved below, which lets
            // a test store a name such as ../x.png. Overwriting allows the same name to be stored
            // twice in one test.
            if (name.find('/') == std::string::npos && !name.empty())
                fs::copy_file(picture, writable() + name, fs::copy_options::overwrite_existing);
        }
        user()->savePhotos(catId, names);
    }

    AlbumListScene* openAlbums() {
        return openScreen<AlbumListScene>(AlbumListScene::createScene());
    }

    AlbumDetailScene* openAlbum(int catId) {
        user()->setSelectedAlbumCatId(catId);
        return openScreen<AlbumDetailScene>(AlbumDetailScene::createScene());
    }

    // Album screens are passed here as well: AlbumDetailScene converts to AlbumListScene and
    // shares its slots.
    static void tapPhoto(AlbumListScene* scene, int slot) {
        tap(find(scene->getSlotNode(slot), "Button"));
    }
};

namespace {

// One photo more than the six slots of a page, so the last stands alone on page two.
std::vector<std::string> sevenPhotos() {
    std::vector<std::string> names;
    for (int i = 1; i <= 7; ++i)
        names.push_back("photo" + std::to_string(i) + ".png");
    return names;
}

}  // namespace

TEST_F(AlbumTest, DeletingTheSeventhOfSevenPhotosOnPageTwoLandsOnPageOneOfOne) {
    storePhotos(1, sevenPhotos());
    AlbumDetailScene* album = openAlbum(1);
    ASSERT_NE(album, nullptr);
    // The label counts pages from 1, while getPage counts from 0.
    EXPECT_EQ(textOf(album, "Page/PageNumberText"), "1/2");
    EXPECT_EQ(textOf(album, "Page/TitleText"),
              kz::GameData::getInstance()->getCatData(1).at("name").asString());
    // Both arrows show on the first of two pages: they depend on there being another page, not on
    // its side.
    EXPECT_TRUE(isShown(find(album, "NextButton")));
    EXPECT_TRUE(isShown(find(album, "PreviousButton")));
    // Deleting needs a highlighted photo, so the button stays hidden until one is tapped.
    EXPECT_FALSE(isShown(find(album, "DeleteButton")));
    EXPECT_FALSE(isShown(find(album, "TwitterButton")));

    tap(find(album, "NextButton"));
    EXPECT_EQ(album->getPage(), 1);
    EXPECT_TRUE(isShown(album->getSlotNode(0)));
    for (int slot = 1; slot < 6; ++slot)
        EXPECT_FALSE(isShown(album->getSlotNode(slot))) << slot;

    // Highlight the seventh, then ask to delete it.
    tapPhoto(album, 0);
    // The highlight is a slot on the page, not a place in the album. With page 1 and slot 0 the
    // photo is number 1 x 6 + 0 = 6 counted from zero, which is photo7.png.
    EXPECT_EQ(album->getHighLightIndex(), 0);
    ASSERT_TRUE(isShown(find(album, "DeleteButton")));
    EXPECT_FALSE(isShown(find(album, "TwitterButton")));
    // Cleared here so that the sounds checked below come from the Delete and Yes taps alone.
    audio()->clear();
    tap(find(album, "DeleteButton"));
    // The cast gives null both when no child has the name and when it is of another type.
    auto* confirm = dynamic_cast<PhotoDeleteConfirmLayer*>(
        album->getChildByName(AlbumDetailScene::CONFIRM_NAME));
    ASSERT_NE(confirm, nullptr);
    EXPECT_EQ(textOf(confirm, "TextLabel"), "你确定要删除吗喵？删除后无法找回哒喵！");
    EXPECT_EQ(texturePath(find(confirm, "PhotoSprite")), writable() + "photo7.png");
    EXPECT_TRUE(isShown(find(confirm, "YesButton")));
    EXPECT_TRUE(isShown(find(confirm, "NoButton")));

    tap(find(confirm, "YesButton"));
    EXPECT_EQ(effects(), (std::vector<std::string>{"decision.mp3", "decision.mp3"}));
    EXPECT_EQ(album->getChildByName(AlbumDetailScene::CONFIRM_NAME), nullptr);
    EXPECT_FALSE(fs::exists(writable() + "photo7.png"));
    EXPECT_EQ(user()->getPhotos(1).size(), 6u);
    // Six photos fill one page, so the open page is gone and the album has to step back to the
    // first.
    EXPECT_EQ(album->getPage(), 0);
    EXPECT_EQ(textOf(album, "Page/PageNumberText"), "1/1");
    EXPECT_FALSE(isShown(find(album, "NextButton")));
    EXPECT_FALSE(isShown(find(album, "DeleteButton")));
    // -1 stands for no highlight; the old slot would now point at another photo.
    EXPECT_EQ(album->getHighLightIndex(), -1);
}

TEST_F(AlbumTest, NoKeepsThePhotoAndASecondTapTogglesTheBestShot) {
    storePhotos(2, {"a.png", "b.png"});
    AlbumDetailScene* album = openAlbum(2);
    ASSERT_NE(album, nullptr);

    tapPhoto(album, 1);
    tap(find(album, "DeleteButton"));
    audio()->clear();
    tap(find(album, "NoButton"));
    // Answering No has its own sound, unlike the Delete and Yes buttons.
    EXPECT_EQ(effects(), std::vector<std::string>{"return.mp3"});
    EXPECT_EQ(album->getChildByName(AlbumDetailScene::CONFIRM_NAME), nullptr);
    EXPECT_TRUE(fs::exists(writable() + "b.png"));

    // Highlighted b, tapped again: the best shot; again: cleared. Another photo moves the
    // highlight without touching the best shot.
    tapPhoto(album, 1);
    // One tap is enough, because b was highlighted before the dialog and No left it so.
    EXPECT_EQ(user()->getBestShot(2), "b.png");
    EXPECT_TRUE(isShown(find(album->getSlotNode(1), "NameText")));
    EXPECT_FALSE(isShown(find(album->getSlotNode(0), "NameText")));
    tapPhoto(album, 0);
    EXPECT_EQ(album->getHighLightIndex(), 0);
    EXPECT_EQ(user()->getBestShot(2), "b.png");
    // Tapped again, a becomes the best shot in b's place.
    tapPhoto(album, 0);
    EXPECT_EQ(user()->getBestShot(2), "a.png");
    EXPECT_TRUE(isShown(find(album->getSlotNode(0), "NameText")));
    EXPECT_FALSE(isShown(find(album->getSlotNode(1), "NameText")));
    // The highlight went to a in between, so the first tap brings it back to b and the second
    // makes b the best shot.
    tapPhoto(album, 1);
    tapPhoto(album, 1);
    EXPECT_EQ(user()->getBestShot(2), "b.png");
    tapPhoto(album, 1);
    EXPECT_EQ(user()->getBestShot(2), "");
    EXPECT_FALSE(isShown(find(album->getSlotNode(1), "NameText")));
}

// A photo declaring 23000 x 23000 pixels (a restore can bring one) is refused: its slot is
// blank, on its page and on the list, and not the picture the slot showed before.
TEST_F(AlbumTest, AnOversizedPhotoShowsBlank) {
    storePhotos(1, sevenPhotos());
    // A real PNG is changed in its header alone, so the file exists and looks like a picture until
    // its size is read.
    std::string huge =
        engine::FileUtils::getInstance()->getStringFromFile(writable() + "photo7.png");
    // A PNG keeps its width in bytes 16 to 19 and its height in 20 to 23, highest byte first.
    // 23000 is 0x59d8, so both become 00 00 59 d8. At four bytes a pixel such a picture would take
    // about 2.1 billion bytes.
    for (int i = 0; i < 4; ++i)
        huge[16 + i] = huge[20 + i] = static_cast<char>((23000u >> (24 - 8 * i)) & 0xff);
    ASSERT_TRUE(
        engine::FileUtils::getInstance()->writeStringToFile(huge, writable() + "photo7.png"));
    AlbumDetailScene* album = openAlbum(1);
    ASSERT_NE(album, nullptr);
    // Slot 0 holds a real picture first, so a texture left over from page one would be noticed on
    // page two.
    EXPECT_EQ(texturePath(find(album->getSlotNode(0), "PictureSprite")), writable() + "photo1.png");
    tap(find(album, "NextButton"));
    // The slot itself stays visible, unlike that of a missing file, which is hidden.
    ASSERT_TRUE(isShown(album->getSlotNode(0)));
    EXPECT_EQ(texturePath(find(album->getSlotNode(0), "PictureSprite")), "<none>");

    // The list takes the best shot as the cat's cover, so this brings the oversized photo there.
    user()->setBestShot(1, "photo7.png");
    AlbumListScene* list = openAlbums();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(texturePath(find(list->getSlotNode(0), "PictureSprite")), "<none>");
}

TEST_F(AlbumTest, ACatWhosePhotoFilesAreAllGoneStillOpensItsAlbum) {
    // The id is read from the catalogue, so that slot 0 of the list is this cat whatever its
    // number.
    const int catId = kz::GameData::getInstance()->getCats().at(0).asValueMap().at("id").asInt();
    // Saved directly, without storePhotos, so no files are made for these names.
    user()->savePhotos(catId, {"gone.png", "lost.png"});
    AlbumListScene* list = openAlbums();
    ASSERT_NE(list, nullptr);
    // The list counts stored names, not files, so the cat still has two photos and can be opened.
    EXPECT_EQ(textOf(list->getSlotNode(0), "NumberText"), "2/30");
    tapPhoto(list, 0);
    EXPECT_EQ(user()->getSelectedAlbumCatId(), catId);
    EXPECT_EQ(screenAfterFade(), "AlbumDetailScene");
    AlbumDetailScene* album = runningScreen<AlbumDetailScene>();
    ASSERT_NE(album, nullptr);
    EXPECT_FALSE(isShown(album->getSlotNode(0)));
    EXPECT_FALSE(isShown(album->getSlotNode(1)));
}

TEST_F(AlbumTest, NamesLeavingTheWritableFolderAreSkippedAndNeverRemoved) {
    // Named after this device's folder, so that tests running side by side never share it.
    const fs::path device = fs::path(writable()).parent_path();
    // Taking the parent of a path that ends in a separator drops just the separator, so device is
    // the writable folder itself. For /data/dev7/ the outside file is /data/dev7-outside.png,
    // which ../dev7-outside.png reaches.
    const std::string outsideName = device.filename().string() + "-outside.png";
    const std::string outside = (device.parent_path() / outsideName).string();
    // The outside file must really exist, or its slot would be hidden merely because it is
    // missing.
    fs::copy_file(engine::FileUtils::getInstance()->fullPathForFilename("cats/no_picture.png"),
                  outside, fs::copy_options::overwrite_existing);
    storePhotos(3, {"../" + outsideName, "gone.png", "kept.png"});
    fs::remove(writable() + "gone.png");

    AlbumDetailScene* album = openAlbum(3);
    ASSERT_NE(album, nullptr);
    // Slot 0 is hidden for where its name leads and slot 1 for its missing file. The slots do not
    // close up, so kept.png stays in the third.
    EXPECT_FALSE(isShown(album->getSlotNode(0)));
    EXPECT_FALSE(isShown(album->getSlotNode(1)));
    ASSERT_TRUE(isShown(album->getSlotNode(2)));
    EXPECT_EQ(texturePath(find(album->getSlotNode(2), "PictureSprite")), writable() + "kept.png");

    // Removing the bad name from the album leaves the file it points at.
    user()->deletePhoto(3, "../" + outsideName);
    EXPECT_TRUE(fs::exists(outside));
    EXPECT_EQ(user()->getPhotos(3), (std::vector<std::string>{"gone.png", "kept.png"}));
    // This file lies beside the device's folder, so the test removes it itself.
    fs::remove(outside);
}

TEST_F(AlbumTest, SharingPassesTheShareTextAndThePhotoPath) {
    // Registered before sharing, so that the host's answer further down finds its callback.
    kz::NativeUtility::registerNativeCallbacks();
    storePhotos(4, {"share.png"});
    AlbumDetailScene* album = openAlbum(4);
    ASSERT_NE(album, nullptr);
    tapPhoto(album, 0);
    // The handler is called directly, as the share button stays hidden even with a photo
    // highlighted.
    album->onShare(album);
    std::vector<host::Call> shares = callsOf("share");
    ASSERT_EQ(shares.size(), 1u);
    EXPECT_EQ(shares[0].args, (host::Args{Localization::getText(21), writable() + "share.png"}));
    ASSERT_TRUE(recordingHost()->invokeCallback(host::CALLBACK_ON_TWEETED));
    // The host's answer is given a frame to take effect before the pending callback is checked.
    runFrames(1);
    EXPECT_FALSE(kz::NativeUtility::hasPendingTweetCallback());
}

TEST_F(AlbumTest, TheListOpensOnlyACatWithPhotosAndComesBackToItsPage) {
    // Cat 8 is the second of page 2.
    storePhotos(8, {"eight.png"});
    AlbumListScene* list = openAlbums();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(textOf(list, "Page/PageNumberText"), "1/8");
    EXPECT_EQ(textOf(list->getSlotNode(0), "NameText"), Localization::getText(7));
    EXPECT_EQ(textOf(list->getSlotNode(0), "NumberText"), "0/30");
    // Cat 1 has no photos, so the tap must change neither the screen nor the sounds.
    tapPhoto(list, 0);
    EXPECT_EQ(screenAfterFade(), "AlbumListScene");
    EXPECT_TRUE(effects().empty());

    tap(find(list, "NextButton"));
    EXPECT_EQ(textOf(list->getSlotNode(1), "NumberText"), "1/30");
    EXPECT_EQ(texturePath(find(list->getSlotNode(1), "PictureSprite")), writable() + "eight.png");
    tapPhoto(list, 1);
    EXPECT_EQ(user()->getSelectedAlbumCatId(), 8);
    EXPECT_EQ(screenAfterFade(), "AlbumDetailScene");

    AlbumDetailScene* album = runningScreen<AlbumDetailScene>();
    ASSERT_NE(album, nullptr);
    tap(find(album, "close"));
    EXPECT_EQ(screenAfterFade(), "AlbumListScene");
    AlbumListScene* again = runningScreen<AlbumListScene>();
    ASSERT_NE(again, nullptr);
    // This is a new list scene, yet it opens on the page of the cat just viewed: (8 - 1) / 6 = 1,
    // counted from zero.
    EXPECT_EQ(again->getPage(), 1);

    tap(find(again, "close"));
    // Closing the list clears the selection, while closing an album leads back to the list.
    EXPECT_EQ(user()->getSelectedAlbumCatId(), 0);
    EXPECT_EQ(screenAfterFade(), "MainScene");
    std::vector<std::string> names;
    for (const host::Call& call : callsOf("sendScreen"))
        names.push_back(call.args.front().text());
    // The list was opened twice, once at the start and once from the album; the album screen
    // between them must not report under the same name.
    EXPECT_EQ(std::count(names.begin(), names.end(), "ALBUM"), 2);
}

// Covers come in whatever size the device saved: each fits the cell's square, the long side
// on its edge.
TEST_F(AlbumTest, ACoverPhotoFitsItsCellWhateverItsPixelSize) {
    // A square, a tall screen shot and a small wide picture. For 640x1136 the height takes the
    // full side, and the width becomes 640 / 1136, about 0.56 of it.
    const struct {
        int catId;
        int width, height;
    } cases[] = {{1, 320, 320}, {2, 640, 1136}, {3, 96, 64}};
    for (const auto& c : cases) {
        const std::string name = "cover" + std::to_string(c.catId) + ".png";
        ASSERT_TRUE(test_pictures::writeFile(
            writable() + name,
            test_pictures::solidPng(c.width, c.height, engine::Color4B(200, 100, 50, 255))));
        // No best shot is set, so the cat's single photo has to serve as its cover.
        user()->savePhotos(c.catId, {name});
    }
    AlbumListScene* albums = openAlbums();
    ASSERT_NE(albums, nullptr);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.catId);
        // Cats 1 to 3 sit in slots 0 to 2 of the first page.
        auto* picture =
            dynamic_cast<engine::Sprite*>(find(albums->getSlotNode(c.catId - 1), "PictureSprite"));
        ASSERT_NE(picture, nullptr);
        const engine::Rect box = picture->getBoundingBox();
        // The long side must meet the edge within half a point, so a picture that is merely small
        // enough does not pass.
        EXPECT_NEAR(std::max(box.size.width, box.size.height), AlbumListScene::COVER_SIDE, 0.5f);
        EXPECT_LE(std::min(box.size.width, box.size.height), AlbumListScene::COVER_SIDE);
    }
}

// The best-photo label reads the catalogue in the language in force.
TEST_F(AlbumTest, TheBestPhotoLabelFollowsTheLanguage) {
    for (const auto& [language, label] : {std::pair<int, const char*>{3, "最佳照片"},
                                          std::pair<int, const char*>{4, "Best Photo"}}) {
        SCOPED_TRACE(language);
        // The language is set before the album opens. Both rounds use the same cat and photo, so
        // the language alone can change the label.
        user()->setLanguageCode(language);
        storePhotos(2, {"a.png"});
        user()->setBestShot(2, "a.png");
        AlbumDetailScene* album = openAlbum(2);
        ASSERT_NE(album, nullptr);
        // The label shows without a tap, since it depends on the best shot and not on the
        // highlight.
        EXPECT_TRUE(isShown(find(album->getSlotNode(0), "NameText")));
        EXPECT_EQ(textOf(album->getSlotNode(0), "NameText"), label);
    }
}
