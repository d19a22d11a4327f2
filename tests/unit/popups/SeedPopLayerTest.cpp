/*
 * Drives the seed and food popups on a running scene with real taps and swipes, and checks pages,
 * captions, choices, closing and the way to the shop. The open helpers stock the user first,
 * because a popup lists what the user holds, then load the popup, add it to the scene and run one
 * frame. After that the tests read nodes by path and compare them with the counts given. The
 * caption tests need no scene: they call adjustLabel on labels of their own. Sounds are counted
 * through the recording audio backend from the start of each test.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/draw/Label.h"
#include "engine/ui/Text.h"

#include "PopupsTestFixture.h"
#include "kz/Localization.h"
#include "main/FoodPopLayer.h"
#include "main/SeedPopLayer.h"
#include "shop/ShopScene.h"

namespace {

class SeedPopLayerTest : public PopupsTestFixture {
protected:
    // Gives id pieces of each seed, seed 1 once up to seed 5 five times, so a caption's count also
    // tells which seed it belongs to. With seedKinds 0 nothing is given and the list is empty. The
    // stock has to be in place before load().
    SeedPopLayer* openSeedPopup(int seedKinds) {
        for (int id = SEED_FIRST; id < SEED_FIRST + seedKinds; ++id)
            giveItem(id, id);
        engine::Scene* scene = runScene();
        SeedPopLayer* popup = SeedPopLayer::load();
        EXPECT_NE(popup, nullptr);
        scene->addChild(popup, 6);
        // One frame, so that the popup is part of a scene that has run before a test taps it.
        runFrames(1);
        return popup;
    }

    // A missing node or one of another type gives "(none)", which fails the comparison with a
    // readable value instead of ending the program on a null pointer.
    std::string pageNumber(SeedPopLayer* popup) {
        auto* text = dynamic_cast<engine::ui::Text*>(find(popup, "PageNumberText"));
        return text ? text->getString() : "(none)";
    }
    std::string caption(SeedPopLayer* popup, int slot) {
        auto* label =
            dynamic_cast<engine::Label*>(find(popup, "Node" + std::to_string(slot) + "/TextLabel"));
        return label ? label->getString() : "(none)";
    }
    // Unlike the text helpers this one uses the node directly, so the slot has to exist: 1 to 4.
    bool entryVisible(SeedPopLayer* popup, int slot) {
        return find(popup, "Node" + std::to_string(slot))->isVisible();
    }
    // A leftward (or rightward) swipe across the pop-up's title row.
    static void swipe(bool leftward) {
        const float y = 990;
        // Both directions cover 200 points in two moves of 100 along the same row; only the order
        // of the points differs.
        strokeThrough(leftward ? std::vector<engine::Vec2>{{450, y}, {350, y}, {250, y}}
                               : std::vector<engine::Vec2>{{250, y}, {350, y}, {450, y}});
    }
};

// Four entries make a page, so five seeds give two: seeds 1 to 4 on the first, seed 5 alone on the
// second.
TEST_F(SeedPopLayerTest, FiveSeedsPageWithTheArrowsAndWithSwipes) {
    SeedPopLayer* popup = openSeedPopup(5);
    EXPECT_EQ(pageNumber(popup), "1/2");
    EXPECT_TRUE(find(popup, "NextButton")->isVisible());
    EXPECT_TRUE(find(popup, "PreviousButton")->isVisible());
    EXPECT_FALSE(find(popup, "CancelButton")->isVisible());
    EXPECT_FALSE(find(popup, "GoShopButton")->isVisible());
    EXPECT_EQ(caption(popup, 1), "seed1\n×1");
    EXPECT_EQ(caption(popup, 4), "seed4\n×4");

    tap(find(popup, "NextButton"));
    // Slots are filled anew for each page: slot 1 now carries seed 5, and the slots without a seed
    // are hidden rather than left with the captions of the first page.
    EXPECT_EQ(pageNumber(popup), "2/2");
    EXPECT_EQ(caption(popup, 1), "seed5\n×5");
    EXPECT_TRUE(entryVisible(popup, 1));
    EXPECT_FALSE(entryVisible(popup, 2));
    EXPECT_FALSE(entryVisible(popup, 4));
    EXPECT_EQ(effectCount("decision.mp3"), 1);

    // After the last page comes the first, before the first the last.
    tap(find(popup, "NextButton"));
    EXPECT_EQ(pageNumber(popup), "1/2");
    tap(find(popup, "PreviousButton"));
    EXPECT_EQ(pageNumber(popup), "2/2");

    // The swipes start on the last page. Leftward means forward and wraps to 1/2, rightward means
    // back and wraps to 2/2 again, the same ring the arrows follow.
    swipe(true);
    EXPECT_EQ(pageNumber(popup), "1/2");
    swipe(false);
    EXPECT_EQ(pageNumber(popup), "2/2");
    EXPECT_EQ(caption(popup, 1), "seed5\n×5");
}

// Four is the largest number that still fits one page. A page count rounded up wrongly would show
// here as 1/2 with an empty second page.
TEST_F(SeedPopLayerTest, FourSeedsFitOnePageAndSwipesDoNothing) {
    SeedPopLayer* popup = openSeedPopup(4);
    EXPECT_EQ(pageNumber(popup), "1/1");
    EXPECT_FALSE(find(popup, "NextButton")->isVisible());
    EXPECT_FALSE(find(popup, "PreviousButton")->isVisible());
    for (int slot = 1; slot <= 4; ++slot)
        EXPECT_TRUE(entryVisible(popup, slot)) << slot;
    swipe(true);
    // The arrow is hidden and can't be tapped, so the handler is called directly. It has to leave
    // the page alone and stay silent as well.
    popup->next(nullptr);
    // getPage() counts from 0 while the page text counts from 1, so page 0 is the "1/1" above.
    EXPECT_EQ(popup->getPage(), 0);
    EXPECT_EQ(effectCount("decision.mp3"), 0);
}

TEST_F(SeedPopLayerTest, AnEmptyListShowsOnlyTheNoItemTextAndTheShopButton) {
    SeedPopLayer* popup = openSeedPopup(0);
    auto* noItem = dynamic_cast<engine::Label*>(find(popup, "NoItemText"));
    ASSERT_NE(noItem, nullptr);
    EXPECT_TRUE(noItem->isVisible());
    EXPECT_EQ(noItem->getString(), Localization::getText(71));
    EXPECT_EQ(dynamic_cast<engine::ui::Text*>(find(popup, "TitleText"))->getString(),
              Localization::getText(69));
    EXPECT_TRUE(find(popup, "GoShopButton")->isVisible());
    // An empty list still counts as one page, so the text never reads "1/0".
    EXPECT_EQ(pageNumber(popup), "1/1");
    for (int slot = 1; slot <= 4; ++slot)
        EXPECT_FALSE(entryVisible(popup, slot)) << slot;

    // The button leads into the shop.
    tap(find(popup, "GoShopButton"));
    EXPECT_EQ(effectCount("decision.mp3"), 1);
    // Half a second of frames for the change of scene; the shop is then looked for in whatever
    // scene is running.
    runSeconds(0.5f);
    EXPECT_NE(firstChildOf<ShopScene>(director()->getRunningScene()), nullptr);
}

// Slots count from 1 and the selected index from 0: a tap on Node2 gives index 1, while the
// callback receives the seed's id, here 2.
TEST_F(SeedPopLayerTest, ChoosingAnEntryHighlightsItAndHandsOverItsSeed) {
    SeedPopLayer* popup = openSeedPopup(2);
    std::vector<int> chosen;
    // The list is captured by reference, so the callback may only run while this test's body does.
    popup->setSelectCallback([&chosen](int seedId) { chosen.push_back(seedId); });

    tap(find(popup, "Node2/onClick"));
    EXPECT_EQ(chosen, std::vector<int>{2});
    EXPECT_EQ(popup->getSelectedIndex(), 1);
    EXPECT_FALSE(find(popup, "Node1/HighlightSprite")->isVisible());
    EXPECT_TRUE(find(popup, "Node2/HighlightSprite")->isVisible());

    // Counts come down in the list without reloading it; an entry at 0 stays, and is not
    // chosen any more. Ids below 1 change nothing.
    popup->updateItem(2);
    // Seed 2 starts with two pieces: the first call leaves 1, the second 0. The call with id 0
    // then matches no entry, and the caption of seed 1 shows that its count was not touched.
    popup->updateItem(2);
    popup->updateItem(0);
    EXPECT_EQ(caption(popup, 2), "seed2\n×0");
    EXPECT_EQ(caption(popup, 1), "seed1\n×1");
    tap(find(popup, "Node2/onClick"));
    // Still the single choice from before: the tap on the used-up entry added nothing, yet its
    // highlight stays.
    EXPECT_EQ(chosen, std::vector<int>{2});
    EXPECT_TRUE(find(popup, "Node2/HighlightSprite")->isVisible());
}

TEST_F(SeedPopLayerTest, ClosingRunsTheCallbackAndRemovesThePopup) {
    SeedPopLayer* popup = openSeedPopup(1);
    int closed = 0;
    popup->setCloseCallback([&closed]() { ++closed; });
    tap(find(popup, "CloseButton"));
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(effectCount("return.mp3"), 1);
    // The popup was the scene's only child, so a count of 0 proves its removal. The popup pointer
    // must not be used after the tap.
    EXPECT_EQ(director()->getRunningScene()->getChildrenCount(), 0u);
}

// Adds nothing to the fixture; it gives the caption tests a suite name of their own.
class CaptionFittingTest : public PopupsTestFixture {};

TEST_F(CaptionFittingTest, SizesFollowTheLanguageAndTheLength) {
    // One caption and what adjustLabel should make of it in that language.
    struct Case {
        int language;
        std::string text;
        float fontSize;
        float lineHeight;
        float y;  // where the label ends up; 50 is where it was
    };
    // The units count the whole caption, line break and number included. "种子种\n×1" has 3 + 1 + 2 =
    // 6 and keeps 25; one more character makes 7 and gives 22. In the other languages 8 letters
    // make 11 units and 9 make 12, where the line height drops from 33 to 28. Sizes are cut to
    // whole numbers: 25 × 22 / 23 is 23.9 and gives 23, and the last caption's 24 units give 25 ×
    // 22 / 24 = 22.9, so 22.
    const Case cases[] = {
        // Japanese and Chinese: up to six UTF-16 units keep the large size.
        {3, "种子种\n×1", 25, 30, 50},
        {3, "种子种子\n×1", 22, 25, 50},
        {1, "たねたね\n×1", 22, 25, 50},
        {2, "🌱🌱種\n×1", 22, 25, 50},  // each seedling is two UTF-16 units
        // Other languages: short, medium and long captions.
        {4, "abcdefgh\n×1", 25, 33, 35},
        {4, "abcdefghi\n×1", 25, 28, 45},
        {4, "Big striped seed\n×3", 25, 28, 45},      // one long pair only
        {4, "Sunny striped seed\n×3", 21, 28, 45},    // pairs of 12 and 15: 25 × 11 / 13
        {4, "abcdefghijklmnopqrs\n×1", 25, 28, 45},   // 22 units
        {4, "abcdefghijklmnopqrst\n×1", 23, 28, 42},  // 23 units: 25 × 22 / 23
        {4, "Four leaf clover seed\n×3", 22, 28, 42},
    };
    SeedPopLayer* popup = SeedPopLayer::create();
    for (const Case& c : cases) {
        // Set before each call, since the same popup serves all cases and has to follow the
        // language of the moment.
        user()->setLanguageCode(c.language);
        // A fresh label for each case, so nothing carries over from the one before. It starts at
        // size 12, which no case expects, so a size left unset would be noticed.
        engine::Label* label = engine::Label::createWithTTF("", "fonts/none.ttf", 12);
        label->setPosition(engine::Vec2(17, 50));
        popup->adjustLabel(c.text, label);
        EXPECT_EQ(label->getString(), c.text);
        EXPECT_FLOAT_EQ(label->getFontSize(), c.fontSize) << c.text;
        EXPECT_FLOAT_EQ(label->getLineHeight(), c.lineHeight) << c.text;
        EXPECT_FLOAT_EQ(label->getPositionY(), c.y) << c.text;
        EXPECT_FLOAT_EQ(label->getPositionX(), 17) << c.text;
    }
}

// A caption in the document's 110 x 64 box (the label is 20 points wider, as the replacement
// makes it): long English names shrink until the name takes one line and the count the
// other, as the box holds two.
TEST_F(CaptionFittingTest, LongEnglishNamesShrinkUntilTheCaptionFitsItsBox) {
    // The box the text is really shown in; the labels below get 130 x 64.
    const engine::Size box(110, 64);
    user()->setLanguageCode(4);
    SeedPopLayer* popup = SeedPopLayer::create();
    for (const char* text :
         {"Sprout Seed\n×5", "Rice Cake Seed\n×3", "Dumpling Seed\n×3", "Dried Sardines\n×12"}) {
        SCOPED_TRACE(text);
        engine::Label* label = engine::Label::createWithTTF("", "fonts/GelPenUpright.ttf", 25);
        label->setDimensions(box.width + 20, box.height);
        popup->adjustLabel(text, label);
        EXPECT_EQ(label->getString(), text);
        EXPECT_TRUE(label->getDimensions().equals(engine::Size(box.width + 20, box.height)));
        // Without dimensions the label breaks only at its own line break, which gives the height
        // of exactly two lines at the chosen size.
        label->setDimensions(0, 0);
        const float ownLines = label->getContentSize().height;
        // Now wrapped at the true width of 110 with free height. If the name needed a second line,
        // the height would exceed the two lines by a whole line, far more than the half point
        // allowed for rounding.
        label->setDimensions(box.width, 0);
        EXPECT_LE(label->getContentSize().height, ownLines + 0.5f) << label->getFontSize();
        // Shrinking has a floor, so that a long name can't pass by becoming unreadably small.
        EXPECT_GE(label->getFontSize(), 12);
    }
    // A short caption keeps its size.
    engine::Label* label = engine::Label::createWithTTF("", "fonts/GelPenUpright.ttf", 25);
    label->setDimensions(box.width + 20, box.height);
    popup->adjustLabel("Mint\n×1", label);
    EXPECT_FLOAT_EQ(label->getFontSize(), 25);
}

class FoodPopLayerTest : public PopupsTestFixture {
protected:
    // Gives two of the three foods. FOOD_NOTHING stays at 0 pieces and is left out of the list, so
    // Node1 is FOOD_TWENTY and Node2 is FOOD_CERTAIN.
    FoodPopLayer* openFoodPopup() {
        giveItem(FOOD_TWENTY, 2);
        giveItem(FOOD_CERTAIN, 1);
        engine::Scene* scene = runScene();
        FoodPopLayer* popup = FoodPopLayer::load();
        EXPECT_NE(popup, nullptr);
        scene->addChild(popup, 6);
        runFrames(1);
        return popup;
    }
};

TEST_F(FoodPopLayerTest, ListsTheFoodsAndAnswersItsOwnAndItsBaseNames) {
    FoodPopLayer* popup = openFoodPopup();
    EXPECT_EQ(popup->getItems().size(), 2u);
    EXPECT_EQ(dynamic_cast<engine::ui::Text*>(find(popup, "TitleText"))->getString(),
              Localization::getText(70));
    EXPECT_EQ(dynamic_cast<engine::Label*>(find(popup, "NoItemText"))->getString(),
              Localization::getText(72));
    // Handlers are looked up by the names the screen document uses. The food popup answers its own
    // "onDivide" and passes on names such as "close" that it shares with the seed popup, which
    // itself has no answer for "onDivide".
    EXPECT_NE(popup->onLocateClickCallback("onDivide"), nullptr);
    EXPECT_NE(popup->onLocateClickCallback("close"), nullptr);
    EXPECT_EQ(SeedPopLayer::create()->onLocateClickCallback("onDivide"), nullptr);

    std::vector<int> chosen;
    popup->setSelectCallback([&chosen](int foodId) { chosen.push_back(foodId); });
    // The divide button reports through the same callback as the entries, with DIVIDE_ITEM_ID in
    // place of a food's id, so a receiver has to tell the two apart.
    tap(find(popup, "onDivide"));
    tap(find(popup, "Node2/onClick"));
    EXPECT_EQ(chosen, (std::vector<int>{FoodPopLayer::DIVIDE_ITEM_ID, FOOD_CERTAIN}));
}

TEST_F(FoodPopLayerTest, DelayCloseTakesNoSecondChoiceAndClosesAfterAFifthOfASecond) {
    FoodPopLayer* popup = openFoodPopup();
    int chosen = 0;
    int closed = 0;
    popup->setSelectCallback([&chosen](int) { ++chosen; });
    popup->setCloseCallback([&closed]() { ++closed; });
    tap(find(popup, "Node1/onClick"));
    popup->delayClose();
    // Between delayClose() and the closing the popup is still on screen, and a second tap must not
    // use up another food.
    tap(find(popup, "Node1/onClick"));
    EXPECT_EQ(chosen, 1);
    EXPECT_EQ(closed, 0);
    // The close callback and the removal both come with the delay, not with the call: closed is 0
    // just before and 1 after 0.2 seconds.
    runSeconds(0.2f);
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(director()->getRunningScene()->getChildrenCount(), 0u);
}

TEST_F(FoodPopLayerTest, TheShopButtonAsksTheShopForFoods) {
    FoodPopLayer* popup = openFoodPopup();
    EXPECT_FALSE(user()->getNeedFood());
    // The handler is called directly, with no button as its sender; the flag has to be set by the
    // time it returns, before the shop opens.
    popup->onGoShop(nullptr);
    EXPECT_TRUE(user()->getNeedFood());
    EXPECT_EQ(effectCount("decision.mp3"), 1);
    runSeconds(0.5f);
    EXPECT_NE(firstChildOf<ShopScene>(director()->getRunningScene()), nullptr);
}

}  // namespace
