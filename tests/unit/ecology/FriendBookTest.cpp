/*
 * Checks the friend book and the detail screen of a friend: paging, progress towards a theme,
 * unknown friends, and the way between the two screens. Friendship counts and the selected friend
 * are written to the user data before a screen is opened, and a screen is opened anew for each
 * state to be seen. As with the cats, the selected id brings the book back to the right page and
 * closing the book clears it. Most tests read the built tables; the one on long names puts small
 * tables of its own in their place.
 */
#include <string>

#include "engine/draw/Label.h"
#include "engine/draw/Sprite.h"
#include "engine/frames/SpriteFrameCache.h"
#include "engine/render/Texture2D.h"

#include "EcologyTestFixture.h"
#include "TableRecords.h"
#include "friend/FriendDetailScene.h"
#include "friend/FriendListScene.h"
#include "kz/GameData.h"
#include "kz/Localization.h"

// The built tables: 16 friends; friend 1 brings a theme that needs 5 friendships.
class FriendBookTest : public EcologyTest {
protected:
    // Compared with the size of the table before the pages are counted, so a changed table fails
    // there and not in the page numbers.
    static constexpr int FRIEND_COUNT = 16;
    static constexpr int THEMED_FRIEND = 1;

    FriendListScene* openBook() {
        return openScreen<FriendListScene>(FriendListScene::createScene());
    }

    FriendDetailScene* openFriend(int friendId) {
        // The selection has to be set before the scene is created, because the id is not passed to
        // createScene.
        user()->setSelectedEcologyFriendId(friendId);
        return openScreen<FriendDetailScene>(FriendDetailScene::createScene());
    }

    // The share of its texture's width the gauge shows.
    static float gaugeShare(engine::Node* gaugeNode) {
        auto* gauge = dynamic_cast<engine::Sprite*>(find(gaugeNode, "Gauge"));
        // -1 lies outside the range from 0 to 1, so a missing gauge fails the comparison of shares
        // instead of crashing the test.
        if (!gauge || !gauge->getTexture())
            return -1;
        // The gauge is shortened by cutting its texture rectangle, not by scaling the sprite: a
        // rectangle 60 wide on a texture 100 wide gives 0.6.
        return gauge->getTextureRect().size.width / gauge->getTexture()->getPixelsWide();
    }

    static std::string gaugeTexture(engine::Node* gaugeNode) {
        auto* gauge = dynamic_cast<engine::Sprite*>(find(gaugeNode, "Gauge"));
        return gauge && gauge->getTexture() ? gauge->getTexture()->getPath() : "<none>";
    }
};

// Six slots a page: friends 1 to 12 fill two pages and the last four stand on the third.
TEST_F(FriendBookTest, SixteenFriendsMakeThreePagesAndTheLastHidesItsEmptySlots) {
    ASSERT_EQ(kz::GameData::getInstance()->getFriends().size(), static_cast<size_t>(FRIEND_COUNT));
    FriendListScene* book = openBook();
    ASSERT_NE(book, nullptr);
    EXPECT_EQ(textOf(book, "Page/PageNumberText"), "1/3");
    // Going back from the first page wraps to the last, and the next button then wraps forward to
    // the first.
    tap(book->getChildByName("PreviousButton"));
    EXPECT_EQ(textOf(book, "PageNumberText"), "3/3");
    for (int slot = 0; slot < 6; ++slot)
        EXPECT_EQ(book->getSlotNode(slot)->isVisible(), slot < 4) << slot;
    tap(book->getChildByName("NextButton"));
    EXPECT_EQ(book->getPage(), 0);
    // The hint over the list.
    EXPECT_EQ(textOf(book, "PopFriendToGetTheme/Hint"), Localization::getText(79));
}

TEST_F(FriendBookTest, ProgressReadsTheShareOfTheThemesNeedAndSuccessAtIt) {
    struct Case {
        int count;
        const char* listText;  // "" for text 8
        float share;
    };
    // Below the need the share is count / 5, so 3 gives 0.6. At 5 the gauge is full, and 7 keeps
    // it at 1.0 instead of 1.4.
    const Case cases[] = {{0, "0/5", 0.0f}, {3, "3/5", 0.6f}, {5, "", 1.0f}, {7, "", 1.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        // Written before the book is opened, so each case reads a book built with its own count.
        user()->setFriendNumber(THEMED_FRIEND, c.count);
        FriendListScene* book = openBook();
        ASSERT_NE(book, nullptr);
        engine::Node* slot = book->getSlotNode(0);
        const std::string expected = *c.listText ? c.listText : Localization::getText(8);
        EXPECT_EQ(textOf(slot, "NumberGauge/Number"), expected);
        EXPECT_TRUE(
            endsWith(gaugeTexture(find(slot, "NumberGauge")), "friend/gauge_friend_on.png"));
        EXPECT_NEAR(gaugeShare(find(slot, "NumberGauge")), c.share, 0.01f);
        // The name is tied to having met the friend and not to the theme: a count of 0 shows text
        // 7, while 3 of 5 already shows the name.
        EXPECT_EQ(textOf(slot, "Button/Name"),
                  c.count < 1
                      ? Localization::getText(7)
                      : kz::GameData::getInstance()->getFriendData(1).at("name").asString());
    }
}

TEST_F(FriendBookTest, AtTheNeedTheDetailShowsTheCountAndLeavesTheGauge) {
    user()->setFriendNumber(THEMED_FRIEND, 3);
    FriendDetailScene* detail = openFriend(THEMED_FRIEND);
    ASSERT_NE(detail, nullptr);
    EXPECT_EQ(textOf(detail, "NumberGauge/Number"), "3/5");
    EXPECT_NEAR(gaugeShare(find(detail, "NumberGauge")), 0.6f, 0.01f);

    // At the need the two screens part: the list shows a success text and a full gauge, while the
    // detail shows the bare count on the other gauge picture.
    user()->setFriendNumber(THEMED_FRIEND, 5);
    detail = openFriend(THEMED_FRIEND);
    EXPECT_EQ(textOf(detail, "NumberGauge/Number"), "5");
    EXPECT_TRUE(endsWith(gaugeTexture(find(detail, "NumberGauge")), "friend/gauge_friend_off.png"));
}

TEST_F(FriendBookTest, TheDetailShowsNameStarsOfItsCatAndPersonality) {
    // The stars are those of the cat that draws the friend.
    const int friendId = 13;
    const engine::ValueMap cat = kz::GameData::getInstance()->getCatDataForFriend(friendId);
    // Stops here when no cat belongs to the friend, since at() on an empty map would throw in the
    // next line.
    ASSERT_FALSE(cat.empty());
    const int rare = cat.at("rare").asInt();
    user()->setFriendNumber(friendId, 1);
    FriendDetailScene* detail = openFriend(friendId);
    ASSERT_NE(detail, nullptr);
    const engine::ValueMap record = kz::GameData::getInstance()->getFriendData(friendId);
    EXPECT_EQ(textOf(detail, "Title"), record.at("name").asString());
    EXPECT_EQ(textOf(detail, "RareTitle"), Localization::getText(64));
    // The same rule as for a cat's stars: star n is visible while n is at most the rarity.
    for (int star = 1; star <= 5; ++star)
        EXPECT_EQ(find(detail, "Rare_" + std::to_string(star))->isVisible(), star <= rare) << star;
    auto* personality = dynamic_cast<engine::Label*>(find(detail, "Personality"));
    ASSERT_NE(personality, nullptr);
    EXPECT_EQ(personality->getString(), record.at("character").asString());
    EXPECT_EQ(textOf(detail, "NumTitle"), Localization::getText(68));
    auto* sprite = dynamic_cast<engine::Sprite*>(find(detail, "FriendSprite"));
    ASSERT_NE(sprite, nullptr);
    EXPECT_TRUE(
        sprite->isFrameDisplayed(engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(
            "thumbnail_" + record.at("filename").asString() + ".png")));
}

// Friends 1 to 16 in table order, six a page: the book opens on the selected friend's page,
// at the last slot of a page as at the first.
TEST_F(FriendBookTest, TheBookOpensOnThePageOfTheSelectedFriend) {
    // The page is (id - 1) / 6 in whole numbers: 6 gives 0 and 7 gives 1, 12 gives 1 and 13 gives
    // 2. The pairs stand on both sides of each page break.
    const struct {
        int friendId;
        int page;
    } cases[] = {{1, 0}, {6, 0}, {7, 1}, {12, 1}, {13, 2}, {16, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.friendId);
        user()->setSelectedEcologyFriendId(c.friendId);
        FriendListScene* book = openBook();
        ASSERT_NE(book, nullptr);
        EXPECT_EQ(book->getPage(), c.page);
        // The next case starts from a reset director; book is not used past this point.
        director()->reset();
    }
}

TEST_F(FriendBookTest, OnlyABefriendedFriendOpensAndTheBookReturnsToItsPage) {
    // Friend 9 is the third of page 2.
    user()->setFriendNumber(9, 2);
    FriendListScene* book = openBook();
    ASSERT_NE(book, nullptr);
    // Slot 0 is friend 1, whose count is still 0: the tap makes no sound and changes no screen.
    tap(find(book->getSlotNode(0), "Button"));
    EXPECT_EQ(screenAfterFade(), "FriendListScene");
    EXPECT_TRUE(effects().empty());

    tap(book->getChildByName("NextButton"));
    // Drops the sound of the page button, so only the tap on the friend is counted.
    audio()->clear();
    // Page index 1 and slot 2 give friend 1 * 6 + 2 + 1 = 9.
    tap(find(book->getSlotNode(2), "Button"));
    EXPECT_EQ(effects(), std::vector<std::string>{"decision.mp3"});
    EXPECT_EQ(user()->getSelectedEcologyFriendId(), 9);
    EXPECT_EQ(screenAfterFade(), "FriendDetailScene");

    FriendDetailScene* detail = runningScreen<FriendDetailScene>();
    ASSERT_NE(detail, nullptr);
    audio()->clear();
    tap(detail->getChildByName("onCloseClick"));
    EXPECT_EQ(effects(), std::vector<std::string>{"return.mp3"});
    EXPECT_EQ(screenAfterFade(), "FriendListScene");
    FriendListScene* again = runningScreen<FriendListScene>();
    ASSERT_NE(again, nullptr);
    // The still selected friend 9 gives page (9 - 1) / 6 = 1.
    EXPECT_EQ(again->getPage(), 1);

    tap(again->getChildByName("close"));
    // Closing the book clears the selection, so a later visit does not open on the page of friend
    // 9.
    EXPECT_EQ(user()->getSelectedEcologyFriendId(), 0);
    EXPECT_EQ(screenAfterFade(), "MainScene");
}

// A friend not yet met shows as its own shape in black, as an unknown cat does; a met one in
// its colours.
TEST_F(FriendBookTest, AnUnknownFriendShowsItsThumbnailInBlack) {
    // Only friend 2 is met, so slots 0 and 1 show an unknown and a known friend side by side.
    user()->setFriendNumber(2, 1);
    FriendListScene* book = openBook();
    ASSERT_NE(book, nullptr);
    const auto& friends = kz::GameData::getInstance()->getFriends();
    for (int slot : {0, 1}) {
        SCOPED_TRACE(slot);
        auto* picture =
            dynamic_cast<engine::Sprite*>(find(book->getSlotNode(slot), "Button/Picture"));
        ASSERT_NE(picture, nullptr);
        const std::string frame =
            "thumbnail_" + friends[slot].asValueMap().at("filename").asString() + ".png";
        // The frame is the friend's own in both slots; only the colour tells the unknown one from
        // the met one.
        EXPECT_TRUE(picture->isFrameDisplayed(
            engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(frame)));
        const engine::Color3B expected =
            slot == 0 ? engine::Color3B::BLACK : engine::Color3B::WHITE;
        EXPECT_TRUE(picture->getColor() == expected);
    }
    // The placeholder is spelled out here, while the progress test compares the name with text 7;
    // a wrong entry in the text table would show only here.
    EXPECT_EQ(textOf(book->getSlotNode(0), "Button/Name"), "？？？？？");
}

// The book must send a name different from the CATS_INFO of the cats list, and send it once.
TEST_F(FriendBookTest, TheBookSendsItsOwnScreenName) {
    openBook();
    runSeconds(0.5f);
    std::vector<std::string> names;
    for (const host::Call& call : callsOf("sendScreen"))
        names.push_back(call.args.front().text());
    EXPECT_EQ(names, std::vector<std::string>{"FRIEND_INFO"});
}

// Names of 10 and 15 characters, and a friend without a theme or a cat of its own.
TEST_F(FriendBookTest, LongNamesShrinkAndAFriendWithoutThemeShowsItsCount) {
    using table_records::friendOf;
    using table_records::theme;
    using table_records::with;
    // Merged into all three records, since the detail screen also shows this field.
    const engine::ValueMap character{{"character", engine::Value("说明")}};
    useTestTables({
        {"friends.plist",
         {with(with(friendOf(1, "friend1", 2, 50, 50), character).asValueMap(),
               {{"name", engine::Value("一二三四五六七八九十")}}),
          with(with(friendOf(2, "friend2", 2, 50, 50), character).asValueMap(),
               {{"name", engine::Value("一二三四五六七八九十一二三四五")}}),
          with(friendOf(3, "friend3", 2, 50, 50), character)}},
        {"themes.plist",
         {engine::Value(theme(1, "a", "bg1", 1, 5)), engine::Value(theme(2, "b", "bg2", 2, 5))}},
        {"cats.plist", {engine::Value(table_records::cat(1, "chara1", 1))}},
    });
    // The tables may already be loaded in the shared instance. Destroying it after the test tables
    // are in place, and before a screen opens, makes the next one read them.
    kz::GameData::destroyInstance();
    kz::GameData::getInstance();
    // A count of 4 makes all three friends known, so that their names show, and stays below the
    // themes' need of 5.
    for (int id = 1; id <= 3; ++id)
        user()->setFriendNumber(id, 4);

    FriendListScene* book = openBook();
    ASSERT_NE(book, nullptr);
    auto fontSize = [&](int slot) {
        auto* name = dynamic_cast<engine::ui::Text*>(find(book->getSlotNode(slot), "Name"));
        return name ? name->getFontSize() : -1.0f;
    };
    // Ten characters still have the full size. Characters count, not bytes: these ten take 30
    // bytes in UTF-8.
    EXPECT_FLOAT_EQ(fontSize(0), 32);
    // Past ten the size falls in proportion, 32 * 10 / 15 = 21.33, so that 15 characters take the
    // width of ten at full size.
    EXPECT_FLOAT_EQ(fontSize(1), 32.0f * 10 / 15);
    engine::Node* plain = find(book->getSlotNode(2), "NumberGauge");
    // Without a theme there is no need to measure against, so the bare count stands where a themed
    // friend would have 4/5.
    EXPECT_EQ(textOf(plain, "Number"), "4");
    EXPECT_TRUE(endsWith(gaugeTexture(plain), "friend/gauge_friend_off.png"));
    // Three friends fill slots 0 to 2, so the fourth slot is empty.
    EXPECT_FALSE(book->getSlotNode(3)->isVisible());

    // The title keeps its size up to 13 characters and shrinks in proportion past it.
    auto titleSize = [&](FriendDetailScene* scene) {
        auto* title = dynamic_cast<engine::ui::Text*>(find(scene, "Title"));
        return title ? title->getFontSize() : -1.0f;
    };
    // Friend 1's name has 10 characters, under the title's limit of 13, so its size serves as the
    // full one.
    const float fullSize = titleSize(openFriend(1));
    FriendDetailScene* detail = openFriend(2);
    ASSERT_NE(detail, nullptr);
    // The title's limit is 13 where the list's is 10: the same 15 characters keep 13/15 of the
    // size here, about 0.87.
    EXPECT_FLOAT_EQ(titleSize(detail), fullSize * 13 / 15);
    // No cat draws friend 2: no stars at all.
    EXPECT_FALSE(find(detail, "RareNode")->isVisible());

    // The detail treats a friend without a theme as the list does.
    detail = openFriend(3);
    EXPECT_EQ(textOf(detail, "NumberGauge/Number"), "4");
}
