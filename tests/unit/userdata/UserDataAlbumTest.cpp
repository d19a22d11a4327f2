/*
 * Tests the photo albums and present theme ids that the user data keeps as comma-separated strings
 * in the settings. The tests act through user() and then look at three places: the parsed result,
 * the raw stored string and the files in the writable folder. An album entry and its photo file
 * are independent, so many cases set up one without the other to see which of them decides.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "GameTestFixture.h"
#include "kz/UserData.h"

namespace {

// The category id is part of the settings key: 12 is stored under "album12", which album() reads,
// so the two must change together.
constexpr int CAT = 12;

class UserDataAlbumTest : public GameTestFixture {
protected:
    // A real photo file in the writable folder.
    void writePhoto(const std::string& name) {
        // The content comes first and the path second. A failed assertion here leaves this helper
        // but not the test that called it.
        ASSERT_TRUE(
            engine::FileUtils::getInstance()->writeStringToFile("png", writablePath() + name));
    }
    bool photoOnDisk(const std::string& name) const {
        return engine::FileUtils::getInstance()->isFileExist(writablePath() + name);
    }
    static std::string album() { return settings()->getStringForKey("album12"); }
};

TEST_F(UserDataAlbumTest, PhotosAreStoredByTheirBareFileNames) {
    EXPECT_TRUE(user()->getPhotos(CAT).empty());
    EXPECT_TRUE(user()->savePhotoData(CAT, "/data/app/files/photo_1.png"));
    EXPECT_TRUE(user()->savePhotoData(CAT, "C:\\shots\\photo_2.png"));
    EXPECT_TRUE(user()->savePhotoData(CAT, "photo_3.png"));
    // Cutting this path down to its file name leaves nothing, so it is refused and the album stays
    // at three entries.
    EXPECT_FALSE(user()->savePhotoData(CAT, "/data/app/files/"));
    EXPECT_EQ(album(), "photo_1.png,photo_2.png,photo_3.png");
    EXPECT_EQ(user()->getPhotos(CAT),
              (std::vector<std::string>{"photo_1.png", "photo_2.png", "photo_3.png"}));
}

TEST_F(UserDataAlbumTest, AFullAlbumRefusesUntilAPhotoIsDeleted) {
    // Fills the album with p0.png to p29.png. The sizes of 30 checked below rely on ALBUM_LIMIT
    // being 30.
    for (int i = 0; i < kz::UserData::ALBUM_LIMIT; ++i) {
        ASSERT_TRUE(user()->savePhotoData(CAT, "p" + std::to_string(i) + ".png"));
    }
    const std::string full = album();
    EXPECT_FALSE(user()->savePhotoData(CAT, "p30.png"));
    EXPECT_EQ(album(), full);
    user()->deletePhoto(CAT, "p4.png");
    EXPECT_TRUE(user()->savePhotoData(CAT, "p30.png"));
    EXPECT_EQ(user()->getPhotos(CAT).size(), 30u);
    // The new photo goes to the end; it does not take the place p4.png had.
    EXPECT_EQ(user()->getPhotos(CAT).back(), "p30.png");
}

TEST_F(UserDataAlbumTest, SavePhotosKeepsTheFirstThirty) {
    std::vector<std::string> names;
    for (int i = 0; i < 40; ++i)
        names.push_back("n" + std::to_string(i));
    // Too long a list still counts as saved: n30 to n39 are dropped and the result is true.
    EXPECT_TRUE(user()->savePhotos(CAT, names));
    std::vector<std::string> kept = user()->getPhotos(CAT);
    ASSERT_EQ(kept.size(), 30u);
    EXPECT_EQ(kept.front(), "n0");
    EXPECT_EQ(kept.back(), "n29");
}

TEST_F(UserDataAlbumTest, DeletingRemovesOneEntryTheBestShotAndTheFile) {
    // The same name is listed twice over one file, giving "a.png,b.png,a.png". Deleting takes out
    // the first entry and leaves the later one, yet the best shot and the file go at once.
    for (const char* name : {"a.png", "b.png", "a.png"}) {
        writePhoto(name);
        user()->savePhotoData(CAT, name);
    }
    user()->setBestShot(CAT, "a.png");
    user()->deletePhoto(CAT, "a.png");
    EXPECT_EQ(album(), "b.png,a.png");
    EXPECT_EQ(user()->getBestShot(CAT), "");
    EXPECT_FALSE(photoOnDisk("a.png"));

    // A best shot that is another photo stays; a file outside the album is removed anyway.
    user()->setBestShot(CAT, "b.png");
    writePhoto("stray.png");
    user()->deletePhoto(CAT, "stray.png");
    EXPECT_EQ(album(), "b.png,a.png");
    EXPECT_EQ(user()->getBestShot(CAT), "b.png");
    EXPECT_FALSE(photoOnDisk("stray.png"));
}

// An album naming the store (or a transfer file) loses the name, and the file stays.
TEST_F(UserDataAlbumTest, DeletingANameThatIsNoPhotoRemovesNoFile) {
    settings()->setStringForKey("probe", "kept");
    writePhoto("backup.zip");
    for (const char* name : {"settings.sqlite", "settings.sqlite-wal", "backup.zip", ".."}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(kz::UserData::isPhotoName(name));
        user()->savePhotos(CAT, {name, "b.png"});
        // b.png has no file here, while settings.sqlite and backup.zip do exist, so the empty
        // result shows that such a file is not taken for a picture merely because it is there.
        EXPECT_EQ(user()->getPhotoName(CAT), "");
        user()->deletePhoto(CAT, name);
        EXPECT_EQ(album(), "b.png");
    }
    EXPECT_TRUE(photoOnDisk("settings.sqlite"));
    EXPECT_TRUE(photoOnDisk("backup.zip"));
    // Reading the value back shows that the store still works, beyond its file being present.
    EXPECT_EQ(settings()->getStringForKey("probe"), "kept");
    EXPECT_TRUE(kz::UserData::isPhotoName("1700000000.png"));
}

// Photos are named by the second: one taken in the same second gets a suffix.
TEST_F(UserDataAlbumTest, APhotoNameAlreadyTakenGetsASuffix) {
    EXPECT_EQ(user()->newPhotoName(1700000000), "1700000000.png");
    // Given out, its file not yet written.
    EXPECT_EQ(user()->newPhotoName(1700000000), "1700000000-2.png");
    writePhoto("1700000001.png");
    EXPECT_EQ(user()->newPhotoName(1700000001), "1700000001-2.png");
    // No files are written for these two names: being listed in another category's album is enough
    // to make them taken. The plain name and -2 are both in use, so the next is -3.
    user()->savePhotos(CAT + 1, {"1700000002.png", "1700000002-2.png"});
    EXPECT_EQ(user()->newPhotoName(1700000002), "1700000002-3.png");
}

TEST_F(UserDataAlbumTest, RepresentativePhotoIsTheBestShotOrTheFirstFileOnDisk) {
    user()->savePhotos(CAT, {"gone.png", "second.png", "third.png"});
    EXPECT_EQ(user()->getPhotoName(CAT), "");  // listed, but no file exists

    writePhoto("third.png");
    // Written after third.png but listed before it, so the pick below follows album order and not
    // the order of writing.
    writePhoto("second.png");
    EXPECT_EQ(user()->getPhotoName(CAT), writablePath() + "second.png");
    user()->setBestShot(CAT, "third.png");
    EXPECT_EQ(user()->getPhotoName(CAT), writablePath() + "third.png");
    // A best shot without a file is passed over, and the search goes on through the album as if
    // none were set.
    user()->setBestShot(CAT, "gone.png");
    EXPECT_EQ(user()->getPhotoName(CAT), writablePath() + "second.png");

    user()->setBestShot(CAT, "second.png");
    user()->deletePhoto(CAT, "second.png");
    EXPECT_EQ(user()->getPhotoName(CAT), writablePath() + "third.png");
}

TEST_F(UserDataAlbumTest, PresentThemesAreAppendedAsDecimalIds) {
    EXPECT_TRUE(user()->getPresentFieldThemeIds().empty());
    EXPECT_FALSE(user()->isPresentFieldThemeVisible(37));
    user()->addPresentFieldThemeIds(37);
    // Repeats are kept, not merged, as the stored "37,37" shows.
    user()->addPresentFieldThemeIds(37);
    EXPECT_EQ(settings()->getStringForKey("present_field_theme_ids"), "37,37");
    EXPECT_TRUE(user()->isPresentFieldThemeVisible(37));
    // Ids are compared as whole numbers: 3 is not found inside "37".
    EXPECT_FALSE(user()->isPresentFieldThemeVisible(3));

    settings()->setStringForKey("present_field_theme_ids", "5,x,12");
    // A part that is no number reads as 0 and keeps its place. Adding an id writes the parsed list
    // back, so "5,x,12" becomes "5,0,12,2" and the x is gone from the store.
    EXPECT_EQ(user()->getPresentFieldThemeIds(), (std::vector<int>{5, 0, 12}));
    user()->addPresentFieldThemeIds(2);
    EXPECT_EQ(settings()->getStringForKey("present_field_theme_ids"), "5,0,12,2");
}

}  // namespace
