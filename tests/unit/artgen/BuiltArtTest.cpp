// The art the build assembled: every sheet and frame the intro loads, under the build's key.

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/files/FileUtils.h"
#include "engine/frames/SpriteFrame.h"
#include "engine/frames/SpriteFrameCache.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/render/TextureContainer.h"

#include "Config/BuildSettings.h"
#include "Description.h"
#include "EngineTestFixture.h"

namespace {

// Runs the engine's own set-up first, then points the file lookup at the built resources and hands
// over the texture key. All of it is in place before a test body loads its first sheet or picture.
class BuiltArtTest : public EngineTestFixture {
protected:
    void SetUp() override {
        EngineTestFixture::SetUp();
        engine::FileUtils* files = engine::FileUtils::getInstance();
        files->setResourceRoot(SPRIG_RESOURCES_DIR);
        files->setSearchPaths({"res/", "sounds/", "csb/", "res-sc/"});
        engine::TextureContainer::setKey(
            {SPRIG_TEXTURE_KEY0, SPRIG_TEXTURE_KEY1, SPRIG_TEXTURE_KEY2, SPRIG_TEXTURE_KEY3});
    }
};

// Counts from 1 without leading zeros: numbered("fish_s", 2) gives fish_s1.png and fish_s2.png,
// and a count of 0 gives an empty list.
std::vector<std::string> numbered(const std::string& prefix, int count,
                                  const std::string& suffix = ".png") {
    std::vector<std::string> names;
    for (int i = 1; i <= count; ++i)
        names.push_back(prefix + std::to_string(i) + suffix);
    return names;
}

TEST_F(BuiltArtTest, IntroSheetsHoldEveryNamedFrame) {
    engine::SpriteFrameCache* cache = engine::SpriteFrameCache::getInstance();
    for (const char* sheet : {"cats/cats1.plist", "cats/cats2.plist", "cats/cats3.plist",
                              "friend/friends1.plist", "pack1.plist", "pack2.plist"}) {
        // The count is taken afresh for each sheet, so a sheet that adds nothing fails by itself
        // even when earlier ones have filled the cache.
        const size_t before = cache->getSpriteFrameCount();
        cache->addSpriteFramesWithFile(sheet);
        EXPECT_GT(cache->getSpriteFrameCount(), before) << sheet;
    }

    std::vector<std::string> names = {"mogu1.png",    "mogu2.png",    "mogu1_zh.png",
                                      "mogu2_zh.png", "mogu1_en.png", "mogu2_en.png"};
    for (const auto& group :
         {numbered("water_shortage", 2), numbered("fish_s", 5), numbered("fish_g", 5),
          numbered("loading_accounting", 9), numbered("chara1_c", 6), numbered("chara1_a", 3)}) {
        names.insert(names.end(), group.begin(), group.end());
    }
    for (const std::string& name : names) {
        // Lookup is by frame name alone, with no sheet given, so it has to wait until all six
        // sheets are loaded. The two assertions stop the test before a null frame or texture is
        // dereferenced.
        engine::SpriteFrame* frame = cache->getSpriteFrameByName(name);
        ASSERT_NE(frame, nullptr) << name;
        ASSERT_NE(frame->getTexture(), nullptr) << name;
        const engine::Rect r = frame->getRect();
        EXPECT_GT(r.size.width, 0) << name;
        // A frame may end exactly at the texture's edge, hence less or equal. The comparison holds
        // only while frame rectangles are measured in texture pixels.
        EXPECT_LE(r.getMaxX(), frame->getTexture()->getPixelsWide()) << name;
        EXPECT_LE(r.getMaxY(), frame->getTexture()->getPixelsHigh()) << name;
    }
}

TEST_F(BuiltArtTest, PicturesAreFoundThroughTheSearchPaths) {
    engine::FileUtils* files = engine::FileUtils::getInstance();
    for (const char* file : {"splash.png", "demo/button.png", "demo/button_pressed.png",
                             "demo/background.png", "button_go_review.png"}) {
        // The names carry no root folder, so they resolve only through the search paths set by the
        // fixture. Failures here are recorded without stopping, which lets the loop report each
        // picture.
        const std::string path = files->fullPathForFilename(file);
        EXPECT_FALSE(path.empty()) << file;
        engine::Texture2D* texture = engine::TextureCache::getInstance()->addImage(file);
        EXPECT_NE(texture, nullptr) << file;
    }
    engine::Texture2D* splash = engine::TextureCache::getInstance()->addImage("splash.png");
    ASSERT_NE(splash, nullptr);
    EXPECT_EQ(splash->getPixelsWide(), 640);
}

// Binary mode keeps the bytes unchanged. A file that cannot be opened yields an empty string,
// which would count as different from any real picture, so the caller asserts that both files
// exist before comparing.
std::string fileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The bytes are read as unsigned because, where plain char is signed, a UTF-8 byte such as 0xE8
// would be negative and fail the test against 0x80.
bool hasNonAscii(const std::string& text) {
    for (unsigned char c : text) {
        if (c >= 0x80)
            return true;
    }
    return false;
}

// Every captioned picture of the Chinese folder has an English twin, captioned in English, and
// both were built; the game finds the one of the language in force.
TEST(BuiltCaptions, EveryChineseCaptionHasAnEnglishPicture) {
    const artgen::Description d = artgen::readDescription(SPRIG_ART_DESCRIPTION);
    // Keyed by the path below the language folder, so that both languages share a key:
    // res-en/menu/b.png would be stored as menu/b.png. The pointers refer into d.pictures, which
    // must stay unchanged while the map is in use.
    std::map<std::string, const artgen::Picture*> english;
    // Of the Chinese folders only the first is compared. The slash at the end stops a folder whose
    // name merely starts the same way from matching.
    const std::string chinese = std::string(artgen::CHINESE_CAPTION_FOLDERS[0]) + "/";
    const std::string en = std::string(artgen::ENGLISH_CAPTION_FOLDER) + "/";
    for (const artgen::Picture& picture : d.pictures) {
        if (picture.name.rfind(en, 0) == 0)
            english[picture.name.substr(en.size())] = &picture;
    }
    size_t captions = 0;
    for (const artgen::Picture& picture : d.pictures) {
        if (picture.name.rfind(chinese, 0) != 0)
            continue;
        ++captions;
        const std::string file = picture.name.substr(chinese.size());
        auto twin = english.find(file);
        ASSERT_NE(twin, english.end()) << file;
        EXPECT_FALSE(hasNonAscii(twin->second->label)) << file << ": " << twin->second->label;
        const std::string root = std::string(SPRIG_RESOURCES_DIR) + "/";
        ASSERT_TRUE(std::filesystem::exists(root + picture.name)) << picture.name;
        ASSERT_TRUE(std::filesystem::exists(root + twin->second->name)) << twin->second->name;
        EXPECT_NE(fileBytes(root + picture.name), fileBytes(root + twin->second->name)) << file;
    }
    // The loop has shown that each Chinese caption has a twin; equal counts add the other
    // direction, that no English picture is left without a Chinese one. Two empty sets would also
    // be equal, hence the check against 0.
    EXPECT_EQ(captions, english.size());
    EXPECT_GT(captions, 0u);
    // No caption left in the shared folder, where it would shadow the language's own.
    for (const artgen::Picture& picture : d.pictures) {
        // Pictures with a drawn figure are skipped. The marks × and ？ are exempt only as the whole
        // label, whereas ▶ or ◀ exempts a label wherever it occurs in it.
        if (picture.name.rfind("res/", 0) == 0 && picture.figure.empty() &&
            hasNonAscii(picture.label) && picture.label != "×" && picture.label != "？" &&
            picture.label.find("▶") == std::string::npos &&
            picture.label.find("◀") == std::string::npos) {
            ADD_FAILURE() << picture.name << " keeps its caption \"" << picture.label
                          << "\" in res/";
        }
    }
}

}  // namespace
