#include <string>

#include <gtest/gtest.h>

#include "engine/draw/Label.h"
#include "engine/files/FileUtils.h"
#include "engine/network/Network.h"
#include "engine/ui/Text.h"

#include "LoopbackPort.h"
#include "TransferScreensFixture.h"
#include "ZipTestArchive.h"
#include "common/ScreenFlow.h"
#include "kz/Localization.h"
#include "main/FieldLayer.h"
#include "main/FieldSprite.h"
#include "setting/DataTransferWebViewLayer.h"

namespace {

class TransferScreensTest : public TransferScreensFixture {
protected:
    void SetUp() override {
        TransferScreensFixture::SetUp();
        // No service answers here: a request would fail at once, and the tests see it.
        RuntimeSettings::setTransferBaseUrl(
            "https://127.0.0.1:" + std::to_string(sprigtest::freePort()) + "/app-dm");
    }
};

TEST_F(TransferScreensTest, MenuShowsItsCaptionsAndAConfirmedUploadOpensOneUploadScreen) {
    MainScene* garden = openGarden();
    DataTransferSelectionLayer* menu = openTransferMenu(garden);
    ASSERT_NE(menu, nullptr);
    for (const auto& [name, textId] : {std::pair<const char*, int>{"TransferText", 35},
                                       {"TransferTextDetail", 36},
                                       {"TransferTextUpload", 37},
                                       {"TransferTextDownload", 38}}) {
        auto* text = find<engine::ui::Text>(menu, name);
        ASSERT_NE(text, nullptr) << name;
        EXPECT_EQ(text->getString(), Localization::getText(textId)) << name;
    }

    tap(find(menu, "UploadButton"));
    auto* confirm = childOf<DataTransferConfirmLayer>(menu);
    ASSERT_NE(confirm, nullptr);
    engine::Node* yes = find(confirm, "onPositiveClick");
    tap(yes);
    tap(yes);
    runSeconds(0.5f);
    SettingLayer* settings = childOf<SettingLayer>(garden);
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(childrenOf<DataTransferStartLayer>(settings).size(), 1u);
    // The menu and its confirmation have closed.
    EXPECT_EQ(childOf<DataTransferSelectionLayer>(settings), nullptr);
}

// An export that cannot happen sends nothing and stores no codes: text 52 before the server's
// date is known, 42 when the backup cannot be written.
TEST_F(TransferScreensTest, UploadThatCannotExportSendsNothingAndStoresNoCodes) {
    for (bool dateKnown : {false, true}) {
        MainScene* garden = openGarden();
        if (dateKnown) {
            knowServerDate();
            // A file where the export builds its folder.
            ASSERT_TRUE(engine::FileUtils::getInstance()->writeStringToFile(
                "in the way", writablePath() + "backup.part"));
        } else {
            kz::GameData::getInstance()->setDateString("");
        }
        DataTransferStartLayer* upload = startUpload(garden);
        ASSERT_NE(upload, nullptr);
        EXPECT_TRUE(hasLoading(upload));
        EXPECT_EQ(resultText(upload), Localization::getText(46));
        runSeconds(0.2f);
        EXPECT_EQ(engine::network::inFlightCount(), 0);
        EXPECT_EQ(resultText(upload), Localization::getText(dateKnown ? 42 : 52));
        // No archive was made: text 52 here is the missing date, not a refused upload.
        EXPECT_FALSE(engine::FileUtils::getInstance()->isFileExist(writablePath() + "backup.zip"));
        EXPECT_FALSE(hasLoading(upload));
        EXPECT_TRUE(user()->getDataTransferId().empty());
        EXPECT_TRUE(user()->getDataTransferCode().empty());
        director()->reset();
    }
}

TEST_F(TransferScreensTest, UploadScreensButtonPressedTwiceChangesTheSceneOnce) {
    MainScene* garden = openGarden();
    DataTransferStartLayer* upload = startUpload(garden);
    ASSERT_NE(upload, nullptr);
    runSeconds(0.2f);
    engine::Node* ok = find(upload, "onPositiveClick");
    const int sounds = effectCount("decision.mp3");
    // The second press lands before the first one's change runs (changes in one frame would
    // look like one): it is not acted on at all.
    tap(ok);
    runSeconds(0.05f);
    tap(ok);
    EXPECT_EQ(effectCount("decision.mp3"), sounds + 1);
    runSeconds(0.08f);
    engine::Scene* next = director()->getRunningScene();
    ASSERT_NE(firstChildOf<MainScene>(next), garden);
    // A second change would run once this fade is over.
    runSeconds(1.0f);
    EXPECT_EQ(director()->getRunningScene(), next);
}

// A valid photo beside a broken document: refused whole, after a settle the frames run
// through, with no file of the device changed or left behind.
TEST_F(TransferScreensTest, ARestoreWithABrokenDocumentChangesNoFile) {
    engine::FileUtils* files = engine::FileUtils::getInstance();
    DataTransferRestoreFormLayer* form = openRestoreForm(openGarden());
    ASSERT_NE(form, nullptr);
    ASSERT_TRUE(files->writeStringToFile("mine", writablePath() + "1.png"));
    ASSERT_TRUE(ZipTestArchive::write(
        writablePath() + "restore.zip",
        {{"data.json", R"({"silver":5)"}, {"1.png", "theirs"}, {"2.png", "new"}}));
    const int silver = user()->getSilver();
    form->importData(writablePath() + "restore.zip");
    runSeconds(0.3f);
    EXPECT_EQ(alertText(), "");
    runSeconds(0.3f);
    EXPECT_EQ(alertText(), Localization::getText(58));
    EXPECT_EQ(user()->getSilver(), silver);
    EXPECT_EQ(files->getStringFromFile(writablePath() + "1.png"), "mine");
    for (const char* left : {"2.png", "restore.zip", "data.json", "restore.staging"})
        EXPECT_FALSE(files->isFileExist(writablePath() + left) ||
                     files->isDirectoryExist(writablePath() + left))
            << left;
}

TEST_F(TransferScreensTest, ConfirmationFitsTheNoticesToTheLanguage) {
    for (int language : {4, 3}) {
        user()->setLanguageCode(language);
        engine::Scene* scene = runScene();
        DataTransferConfirmLayer* confirm = DataTransferConfirmLayer::load();
        ASSERT_NE(confirm, nullptr);
        const float designed =
            find<engine::ui::Text>(confirm, "TransferNoticeIntroText")->getFontSize();
        scene->addChild(confirm);
        EXPECT_EQ(find<engine::ui::Text>(confirm, "TransferNoticeStartText")->getString(),
                  Localization::getText(41));
        if (language == 4) {
            for (const auto& [name, textId] :
                 {std::pair<const char*, int>{"TransferNoticeIntroText", 39}, {"DetailText", 40}}) {
                auto* text = find<engine::ui::Text>(confirm, name);
                ASSERT_NE(text, nullptr) << name;
                EXPECT_EQ(text->getString(), Localization::getText(textId));
                EXPECT_FLOAT_EQ(text->getFontSize(), designed - 2);
            }
        } else {
            for (const auto& [name, textId] :
                 {std::pair<const char*, int>{"TransferNoticeIntroText", 39}, {"DetailText", 40}}) {
                auto* label = find<engine::Label>(confirm, name);
                ASSERT_NE(label, nullptr) << name;
                EXPECT_EQ(label->getString(), Localization::getText(textId));
                EXPECT_FLOAT_EQ(label->getLineHeight(), designed + 4);
            }
        }
        director()->reset();
    }
}

// The instructions page's header is the menu's title, in the language in force.
TEST_F(TransferScreensTest, TheInstructionsPageHeaderFollowsTheLanguage) {
    for (const auto& [language, title] : {std::pair<int, const char*>{3, "移植游戏数据"},
                                          std::pair<int, const char*>{4, "Transfer data"}}) {
        SCOPED_TRACE(language);
        user()->setLanguageCode(language);
        MainScene* garden = openGarden();
        DataTransferSelectionLayer* menu = openTransferMenu(garden);
        ASSERT_NE(menu, nullptr);
        tap(find(menu, "DetailButton"));
        auto* page = childOf<DataTransferWebViewLayer>(menu);
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(textOf(page, "TitleText"), title);
        director()->reset();
    }
}

// A node's box in world points.
engine::Rect worldBoxOf(const engine::Node* node) {
    const engine::Rect box = node->getBoundingBox();
    const engine::Vec2 low = node->getParent()->convertToWorldSpace(box.origin);
    const engine::Vec2 high = node->getParent()->convertToWorldSpace(
        box.origin + engine::Vec2(box.size.width, box.size.height));
    return engine::Rect(low.x, low.y, high.x - low.x, high.y - low.y);
}

// The loading spinner sits in the middle of the screen: the forms keep their fields and
// texts clear of it while it turns.
TEST_F(TransferScreensTest, TheLoadingSpinnerCoversNoFieldAndNoText) {
    for (int language : {3, 4}) {
        SCOPED_TRACE(language);
        user()->setLanguageCode(language);
        MainScene* garden = openGarden();
        DataTransferRestoreFormLayer* form = openRestoreForm(garden);
        ASSERT_NE(form, nullptr);
        typeCodes(form, "ABCDEFGH23", "KEY23456");
        tap(find(form, "onPositiveClick"));
        engine::Node* spinner = find(form, "loading/@Sprite");
        ASSERT_NE(spinner, nullptr);
        const engine::Rect turning = worldBoxOf(spinner);
        for (const char* name :
             {"TransferText", "IdTitleText", "IdTextFieldBGSprite", "CodeTitleText",
              "CodeTextFieldBGSprite", "Notice", "onPositiveClick"}) {
            engine::Node* node = find(form, name);
            ASSERT_NE(node, nullptr) << name;
            EXPECT_FALSE(worldBoxOf(node).intersectsRect(turning)) << name;
        }
        director()->reset();

        garden = openGarden();
        DataTransferStartLayer* upload = startUpload(garden);
        ASSERT_NE(upload, nullptr);
        runFrames(2);
        spinner = find(upload, "loading/@Sprite");
        ASSERT_NE(spinner, nullptr);
        // The text hangs from the top of its box: its lines end above the spinner.
        auto* result = find<engine::Label>(upload, "ResultText");
        ASSERT_NE(result, nullptr);
        EXPECT_EQ(result->getVerticalAlignment(), engine::TextVAlignment::TOP);
        engine::Label* lines = engine::Label::createWithTTF(
            result->getString(), result->getFontFile(), result->getFontSize());
        lines->setLineHeight(result->getLineHeight());
        lines->setDimensions(result->getDimensions().width, 0);
        const float textBottom = worldBoxOf(result).getMaxY() - lines->getContentSize().height;
        EXPECT_GT(textBottom, worldBoxOf(spinner).getMaxY());
        director()->reset();
    }
}

// Input errors are alerts; a code that could break its header line is refused the same way.
// None of them sends a request or leaves the overlay.
TEST_F(TransferScreensTest, RestoreFormRefusesIncompleteOrUnsafeCodesBeforeAnyRequest) {
    const struct {
        const char* transferCode;
        const char* authCode;
        int textId;
    } cases[] = {
        {"", "", 51},
        {"ABCDEFGH23", "", 50},
        {"", "KEY23456", 49},
        {"ABCDEFGH23", "KEY\r\nX-Injected: 1", 54},
        {"ABCDEFGH23", "KEY\n", 54},
        {"ABCDEFGH23", "KEY\t23456", 54},
        {"ABCD\r\nEFGH", "KEY23456", 54},
    };
    for (const auto& c : cases) {
        MainScene* garden = openGarden();
        DataTransferRestoreFormLayer* form = openRestoreForm(garden);
        ASSERT_NE(form, nullptr);
        typeCodes(form, c.transferCode, c.authCode);
        tap(find(form, "onPositiveClick"));
        runSeconds(0.3f);
        EXPECT_EQ(alertText(), Localization::getText(c.textId)) << c.authCode;
        EXPECT_FALSE(hasLoading(form));
        EXPECT_EQ(engine::network::inFlightCount(), 0);
        director()->reset();
    }
}

// A garden that ran before an import must not write its plots back over the imported ones.
TEST_F(TransferScreensTest, GardenRunningBeforeAnImportLeavesTheImportedPlotsAlone) {
    user()->setSeedIdForField(1, 1);
    user()->setWaterForField(1, 5000);
    user()->setGrowthSecondsForField(1, 30);
    user()->setUpdateTimeForField(1, now());
    MainScene* oldGarden = openGarden();
    runSeconds(2);

    ASSERT_TRUE(user()->importData(
        R"({"field_seed":{"field1_seed":0},"field_water":{"field1_water_percent":7},)"
        R"("growth_time":{"field1_grow_time":"0"},"silver":4321})"));
    // The old garden keeps ticking and then exits, as it does through the reload's fade.
    runSeconds(2);
    ScreenFlow::replaceWithFade(MainScene::createScene(), 1.0f);
    runSeconds(1.5f);

    // The old plot took up the imported one and dried on: its exit saved that, never its
    // own seed and water.
    EXPECT_LE(user()->getWaterForField(1), 7);
    EXPECT_EQ(user()->getSeedIdForField(1), 0);
    MainScene* garden = runningGarden();
    ASSERT_NE(garden, nullptr);
    ASSERT_NE(garden, oldGarden);
    EXPECT_EQ(garden->getFieldLayer()->getFieldByIndex(1)->getSeedId(), 0);
    EXPECT_EQ(user()->getSilver(), 4321);

    // The new garden's own plots are saved as usual.
    FieldSprite* plot = garden->getFieldLayer()->getFieldByIndex(1);
    plot->onWaterDropped(100);
    garden->onEnterBackground(nullptr);
    EXPECT_EQ(user()->getWaterForField(1), plot->getWater());
    EXPECT_GT(plot->getWater(), 7);
}

// An import whose finish failed leaves the old garden running: its plots take up the imported
// state at once and go on living on it, a watering and a planting included.
TEST_F(TransferScreensTest, GardenRunningThroughAnImportGoesOnWithTheImportedPlots) {
    for (int plotIndex : {1, 2}) {
        user()->setSeedIdForField(plotIndex, 1);
        user()->setWaterForField(plotIndex, 5000);
        user()->setUpdateTimeForField(plotIndex, now());
    }
    MainScene* garden = openGarden();
    runSeconds(2);
    ASSERT_TRUE(user()->importData(
        R"({"field_seed":{"field1_seed":0,"field2_seed":0},)"
        R"("field_water":{"field1_water_percent":7,"field2_water_percent":7}})"));

    FieldSprite* watered = garden->getFieldLayer()->getFieldByIndex(1);
    watered->onWaterDropped(FieldSprite::WATER_PER_DROP);
    EXPECT_EQ(watered->getSeedId(), 0);
    const int afterWatering = watered->getWater();
    EXPECT_GE(afterWatering, FieldSprite::WATER_PER_DROP);
    EXPECT_LE(afterWatering, FieldSprite::WATER_PER_DROP + 7);
    EXPECT_TRUE(garden->getFieldLayer()->getFieldByIndex(2)->plant(1));
    EXPECT_EQ(user()->getSeedIdForField(2), 1);

    runSeconds(3);
    EXPECT_LT(watered->getWater(), afterWatering);
    garden->onEnterBackground(nullptr);
    EXPECT_EQ(user()->getWaterForField(1), watered->getWater());
    EXPECT_EQ(user()->getSeedIdForField(1), 0);
}

}  // namespace
