/*
 * Checks the detail screen of one cat and the kitten card that opens over it. Each test first puts
 * harvests, levels or photos into the user data, then calls openDetail, which selects the cat and
 * builds a new scene; after a change of data the screen is opened again before it is read.
 * Expected names and texts are taken from the game tables and the localized strings, so they
 * follow the data. Nodes are found by name, which makes the node names part of what is checked.
 */
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/draw/Sprite.h"
#include "engine/files/FileUtils.h"
#include "engine/frames/SpriteFrameCache.h"
#include "engine/render/Texture2D.h"

#include "EcologyTestFixture.h"
#include "ecology/KittyDetailLayer.h"
#include "kz/GameData.h"
#include "kz/Localization.h"

namespace {

// A small picture file, enough for a sprite.
void writePicture(const std::string& path) {
    // A file already at the target is replaced, so a picture left there by an earlier run does not
    // make the copy throw.
    std::filesystem::copy_file(
        engine::FileUtils::getInstance()->fullPathForFilename("cats/no_picture.png"), path,
        std::filesystem::copy_options::overwrite_existing);
}

}  // namespace

TEST_F(EcologyTest, TheDetailShowsTheCatsRecordStarsAndHarvestCount) {
    // Three harvests, which NumberLabel has to show as 3 at the end.
    harvest(4, 3);
    CatDetailLayer* detail = openDetail(4);
    ASSERT_NE(detail, nullptr);
    const engine::ValueMap cat = kz::GameData::getInstance()->getCatData(4);

    EXPECT_EQ(textOf(detail, "TitleLabel"), cat.at("name").asString());
    EXPECT_EQ(textOf(detail, "RareNode/RareTitle"), Localization::getText(64));
    const int rare = cat.at("rare").asInt();
    // Star n is visible while n is at most the rarity: a rarity of 2 shows stars 1 and 2 and hides
    // 3 to 5.
    for (int star = 1; star <= 5; ++star)
        EXPECT_EQ(find(detail, "RareSprite" + std::to_string(star))->isVisible(), star <= rare)
            << star;
    EXPECT_EQ(textOf(detail, "PersonalityTitleLabel"), Localization::getText(65));
    // The cast checks the type as well: a node that is no Label gives null and ends the test
    // before the text is read.
    auto* personality = dynamic_cast<engine::Label*>(find(detail, "PersonalityLabel"));
    ASSERT_NE(personality, nullptr);
    EXPECT_EQ(personality->getString(), cat.at("character").asString());
    EXPECT_EQ(textOf(detail, "GrowthTitleLabel"), Localization::getText(66));
    EXPECT_EQ(textOf(detail, "GrowthLabel"), cat.at("growth").asString());
    EXPECT_EQ(textOf(detail, "NumberTitleLabel"), Localization::getText(67));
    EXPECT_EQ(textOf(detail, "NumberLabel"), "3");
}

TEST_F(EcologyTest, TheDetailShowsTheBestPhotoOrElseTheDefaultPicture) {
    namespace fs = std::filesystem;
    harvest(3);
    const std::string writable = engine::FileUtils::getInstance()->getWritablePath();
    // The writable path ends in a slash, so the first parent_path only drops that slash and the
    // second goes up a folder: /a/b/ becomes /a/b, then /a, and the file is /a/x.png. That is
    // where ../x.png leads from the writable folder.
    const std::string outside = (fs::path(writable).parent_path().parent_path() / "x.png").string();

    // Never photographed: its own picture.
    CatDetailLayer* detail = openDetail(3);
    ASSERT_NE(detail, nullptr);
    EXPECT_TRUE(endsWith(texturePath(detail->getChildByName("CatSprite")), "cats/cat3.png"));

    // A stored name that leaves the writable folder is no photo, even when the file exists.
    writePicture(outside);
    user()->savePhotos(3, {"../x.png", "/etc/passwd", ""});
    // The same name is also made the best shot, so neither the stored list nor the chosen shot may
    // bring the outside file onto the screen.
    user()->setBestShot(3, "../x.png");
    EXPECT_EQ(user()->getPhotoName(3), "");
    detail = openDetail(3);
    EXPECT_TRUE(endsWith(texturePath(detail->getChildByName("CatSprite")), "cats/cat3.png"));
    // Deleting by such a name must leave the file alone, which is why its existence is checked
    // before the test removes it.
    user()->deletePhoto(3, "../x.png");
    EXPECT_TRUE(fs::exists(outside));
    fs::remove(outside);

    // A plain name that exists is shown.
    writePicture(writable + "photo_3.png");
    // missing.png was never written, so the screen has to pass over the first name and take the
    // second.
    user()->savePhotos(3, {"missing.png", "photo_3.png"});
    detail = openDetail(3);
    EXPECT_TRUE(endsWith(texturePath(detail->getChildByName("CatSprite")), "photo_3.png"));
}

TEST_F(EcologyTest, OnlyACatAboveLevelOneHasTheKittenButtonAndItsCard) {
    harvest(1);
    CatDetailLayer* detail = openDetail(1);
    ASSERT_NE(detail, nullptr);
    // One harvest leaves the cat at level 1. The test looks at level 1 and then at level 2, the
    // two sides of the limit for the button.
    ASSERT_EQ(user()->getCatLevel(1), 1);
    EXPECT_FALSE(find(detail, "KittyButton")->isVisible());

    user()->setCatLevel(1, 2);
    detail = openDetail(1);
    ASSERT_NE(detail, nullptr);
    engine::Node* button = find(detail, "KittyButton");
    ASSERT_TRUE(button->isVisible());
    const engine::ValueMap kitty = kz::GameData::getInstance()->getKittyData(1);
    // One filename of the kitten's record gives two frames: k would give husen_conekok.png on the
    // button and birth_conekok.png on the card.
    const std::string filename = kitty.at("filename").asString();
    auto* balloon = dynamic_cast<engine::Sprite*>(find(button, "KittySprite"));
    ASSERT_NE(balloon, nullptr);
    EXPECT_TRUE(
        balloon->isFrameDisplayed(engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(
            "husen_coneko" + filename + ".png")));

    // Emptied so that the list below holds the sound of this tap alone.
    audio()->clear();
    tap(button);
    EXPECT_EQ(effects(), std::vector<std::string>{"decision.mp3"});
    KittyDetailLayer* card = detail->getKittyLayer();
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->getCatId(), 1);
    EXPECT_EQ(textOf(card, "NameText"), kitty.at("name").asString());
    auto* text = dynamic_cast<engine::Label*>(find(card, "DetailText"));
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->getString(), kitty.at("character").asString());
    auto* baby =
        dynamic_cast<engine::Sprite*>(card->getChildByName(KittyDetailLayer::KITTY_SPRITE_NAME));
    ASSERT_NE(baby, nullptr);
    EXPECT_TRUE(
        baby->isFrameDisplayed(engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(
            "birth_coneko" + filename + ".png")));

    // A tap closes it a moment later; a second tap in between changes nothing.
    audio()->clear();
    // No frame runs between the two taps, so the card is still there for the second; a single
    // return.mp3 shows that only the first one counted.
    tap(card->getChildByName("onClick"));
    tap(card->getChildByName("onClick"));
    EXPECT_EQ(effects(), std::vector<std::string>{"return.mp3"});
    runSeconds(0.3f);
    // The detail is asked for its card again, because the old card pointer is not to be used once
    // the card has closed.
    EXPECT_EQ(detail->getKittyLayer(), nullptr);
}

TEST_F(EcologyTest, ADetailWithoutASelectedCatFillsNothingAndStillCloses) {
    // Id 0 stands for no selection, the value the user data holds before a cat is chosen.
    CatDetailLayer* detail = openDetail(0);
    ASSERT_NE(detail, nullptr);
    EXPECT_EQ(textOf(detail, "NumberLabel"), "");
    tap(find(detail, "CloseButton"));
    EXPECT_EQ(screenAfterFade(), "CatsScene");
}
