/*
 * Follows the daily login bonus from the arrival of a server date to the closing of its pop-up.
 * The garden offers the pop-up when it has a date whose bonus has not been collected; the fish are
 * paid and the day is recorded as the pop-up opens, while the header is refreshed and the day
 * stamped when the reward is tapped. The tests drive this with server replies, taps and elapsed
 * time, and read the balance, the count of collected bonuses and the header. That order matters:
 * closing without a tap must still keep the payment.
 */
#include <algorithm>
#include <cstdio>
#include <string>

#include "engine/core/Application.h"
#include "engine/core/Transition.h"
#include "engine/draw/Sprite.h"
#include "engine/render/TextureCache.h"

#include "LoginBonusTestFixture.h"
#include "common/Popup.h"
#include "kz/Localization.h"

namespace {

// Asks for shade and stamp together. A day showing just one of them is neither marked nor
// unmarked, which is why unmarked() is a check of its own and not the negation of this one.
bool marked(LoginBonusLayer* pop, int day) {
    engine::Node* icon = pop->getIcon(day);
    return icon->getChildByName(LoginBonusLayer::SHADE_SPRITE)->isVisible() &&
           icon->getChildByName(LoginBonusLayer::STAMP_SPRITE)->isVisible();
}

bool unmarked(LoginBonusLayer* pop, int day) {
    engine::Node* icon = pop->getIcon(day);
    return !icon->getChildByName(LoginBonusLayer::SHADE_SPRITE)->isVisible() &&
           !icon->getChildByName(LoginBonusLayer::STAMP_SPRITE)->isVisible();
}

// The reward panel exists from the start and is hidden until its turn, so tests ask whether it is
// visible, not whether it is there.
engine::Node* result(LoginBonusLayer* pop) {
    return pop->getChildByName(LoginBonusLayer::RESULT_LAYOUT);
}

std::string message(LoginBonusLayer* pop) {
    auto* text = result(pop)->getChildByName<engine::ui::Text*>(LoginBonusLayer::MESSAGE_TEXT);
    // The placeholder turns an absent label into a readable mismatch instead of a crash.
    return text ? text->getString() : "<no message>";
}

// Long enough for the opening, today's icon and the reward to have been shown.
constexpr float REWARD_SHOWN = 3.4f;

}  // namespace

class LoginBonusTest : public LoginBonusTestFixture {};

// Days 1 to 8 give a kind, 0 for silver and 1 for gold, and write the amount. Days 0 and 9 lie
// outside the cycle: they return -1 and must leave the caller's amount alone.
TEST_F(LoginBonusTest, RewardTableGivesEachDayOfTheCycle) {
    struct Case {
        int day;
        int kind;
        int amount;
    };
    const Case cases[] = {{0, -1, -7}, {1, 0, 100}, {2, 0, 200}, {3, 0, 300}, {4, 1, 20},
                          {5, 0, 400}, {6, 0, 500}, {7, 0, 600}, {8, 1, 30},  {9, -1, -7}};
    for (const Case& c : cases) {
        // Set to a value no day pays, so an amount that was never written can be told from one
        // that was.
        int amount = -7;
        EXPECT_EQ(LoginBonusLayer::getBonus(c.day, &amount), c.kind) << c.day;
        EXPECT_EQ(amount, c.amount) << c.day;
    }
    EXPECT_EQ(LoginBonusLayer::getItemName(0), Localization::getText(0));
    EXPECT_EQ(LoginBonusLayer::getItemName(1), Localization::getText(1));
    EXPECT_EQ(LoginBonusLayer::getItemName(2), "");
}

// The n-th collected bonus pays day ((n - 1) mod 8) + 1, whatever the calendar did.
TEST_F(LoginBonusTest, CycleCountsCollectedBonuses) {
    // One starting count with the day of the cycle and the payment that follow from it. With 12
    // collected, today's is the 13th: (13 - 1) mod 8 + 1 = 5, and day 5 pays 400 silver. With 8
    // collected the cycle is back at day 1.
    struct Case {
        int collected;  // bonuses collected before today's
        int day;
        int silver;
        int gold;
    };
    // A damaged count below zero starts the cycle over.
    const Case cases[] = {{0, 1, 100, 0},  {3, 4, 0, 20},  {7, 8, 0, 30},  {8, 1, 100, 0},
                          {12, 5, 400, 0}, {15, 8, 0, 30}, {-3, 1, 100, 0}};
    MainScene* garden = openGarden();
    // No date has arrived, so the garden opens without a pop-up and each case below brings its
    // own.
    ASSERT_EQ(bonusPop(garden), nullptr);
    // Each case gets the next day, from 3 to 9 January, because a day already collected would
    // offer nothing.
    int date = 3;
    for (const Case& c : cases) {
        user()->setLoginDays(c.collected);
        // Read before the date arrives, since the payment is made with the opening of the pop-up
        // and not with the tap.
        const int silver = user()->getSilver();
        const int gold = user()->getGold();
        char httpDate[64];
        std::snprintf(httpDate, sizeof httpDate, "Mon, %02d Jan 2026 10:00:00 GMT", date++);
        serverDateArrives(httpDate);
        LoginBonusLayer* pop = bonusPop(garden);
        ASSERT_NE(pop, nullptr) << c.collected;

        // A count of -3 is taken as 0 before today's bonus is added, so it becomes 1 and not -2.
        EXPECT_EQ(user()->getLoginDays(), std::max(c.collected, 0) + 1);
        EXPECT_TRUE(user()->hasLoginBonusGot(data()->getDateString()));
        EXPECT_EQ(user()->getSilver() - silver, c.silver) << c.collected;
        EXPECT_EQ(user()->getGold() - gold, c.gold) << c.collected;
        // The days of this cycle collected before keep their stamps; today's has none yet.
        for (int day = 1; day <= LoginBonusLayer::CYCLE_DAYS; ++day) {
            if (day < c.day)
                EXPECT_TRUE(marked(pop, day)) << c.collected << " day " << day;
            else
                EXPECT_TRUE(unmarked(pop, day)) << c.collected << " day " << day;
        }

        runSeconds(REWARD_SHOWN);
        // Today's icon stays enlarged once the reward is on show.
        EXPECT_FLOAT_EQ(pop->getIcon(c.day)->getScale(), 1.15f) << c.collected;
        auto* item = result(pop)->getChildByName<engine::Sprite*>(LoginBonusLayer::ITEM_SPRITE);
        const char* picture = c.gold > 0 ? "obj_money2.png" : "obj_money1.png";
        // The cache gives the same texture object for the same picture, so comparing pointers is
        // enough.
        EXPECT_EQ(item->getTexture(), engine::TextureCache::getInstance()->addImage(picture));
        EXPECT_EQ(message(pop), LoginBonusLayer::getItemName(c.gold > 0 ? 1 : 0) + " ×" +
                                    std::to_string(c.gold > 0 ? c.gold : c.silver));
        // Removed by hand, so the next case finds its own pop-up under this name and not the old
        // one.
        pop->removeFromParent();
    }
}

TEST_F(LoginBonusTest, PopUpPaysRevealsStampsAndRefreshesTheHeaderOnce) {
    // The date is known before the garden opens, so the pop-up is there at once.
    data()->setDateString("20260101");
    MainScene* garden = openGarden();
    LoginBonusLayer* pop = bonusPop(garden);
    ASSERT_NE(pop, nullptr);
    EXPECT_EQ(pop->getLocalZOrder(), POPUP_Z_ORDER);
    EXPECT_EQ(user()->getSilver(), 1100);
    // The 100 silver are already in the balance, but the header keeps the old figure until the
    // reward is tapped.
    EXPECT_EQ(headerFigure(garden, HeaderLayer::SILVER_NODE), "1000");
    int refreshes = 0;
    // Counts the calls and passes the kind on to the garden, whose onLoginBonusGot brings the
    // header up to date.
    pop->setGotCallback([&refreshes, garden](int kind) {
        ++refreshes;
        garden->onLoginBonusGot(kind);
    });

    // Opening: the card grows in and the cat slides in; nothing closes it yet.
    EXPECT_LT(pop->getChildByName(LoginBonusLayer::BONUS_POP_SPRITE)->getScale(), 0.9f);
    EXPECT_FALSE(result(pop)->isVisible());
    // A tap during the opening must be ignored: the same pop-up has to be there afterwards.
    tapBackdrop();
    ASSERT_EQ(bonusPop(garden), pop);
    runSeconds(0.5f);
    EXPECT_FLOAT_EQ(pop->getChildByName(LoginBonusLayer::BONUS_POP_SPRITE)->getScale(), 1.0f);
    EXPECT_FLOAT_EQ(pop->getChildByName(LoginBonusLayer::CAT_SPRITE)->getPositionX(), 116);

    // The half second already run is taken off, so that REWARD_SHOWN is reached in total.
    runSeconds(REWARD_SHOWN - 0.5f);
    EXPECT_TRUE(result(pop)->isVisible());
    EXPECT_TRUE(pop->isClosable());
    EXPECT_EQ(message(pop), LoginBonusLayer::getItemName(0) + " ×100");
    EXPECT_EQ(effectCount("login_bonus.mp3"), 1);

    tapReward(pop);
    // A second click straight after the tap must do nothing: the callback count and the decision
    // sound both stay at one.
    pop->onResultClick(nullptr);
    EXPECT_EQ(refreshes, 1);
    EXPECT_EQ(headerFigure(garden, HeaderLayer::SILVER_NODE), "1100");
    // Time for the panel to disappear and the stamp to be placed on day 1.
    runSeconds(0.4f);
    EXPECT_FALSE(result(pop)->isVisible());
    EXPECT_TRUE(marked(pop, 1));
    EXPECT_EQ(effectCount("decision.mp3"), 1);

    tapBackdrop();
    EXPECT_EQ(bonusPop(garden), nullptr);
    EXPECT_EQ(effectCount("return.mp3"), 1);
    EXPECT_EQ(refreshes, 1);
}

TEST_F(LoginBonusTest, ClosingBeforeTheRewardTapKeepsThePayment) {
    data()->setDateString("20260101");
    MainScene* garden = openGarden();
    ASSERT_NE(bonusPop(garden), nullptr);
    runSeconds(REWARD_SHOWN);
    tapBackdrop();
    EXPECT_EQ(bonusPop(garden), nullptr);
    runSeconds(1);
    EXPECT_EQ(effectCount("decision.mp3"), 0);
    // Nobody tapped the reward, so the header was not refreshed although the 100 silver have been
    // paid.
    EXPECT_EQ(headerFigure(garden, HeaderLayer::SILVER_NODE), "1000");
    EXPECT_EQ(user()->getSilver(), 1100);
    EXPECT_EQ(user()->getLoginDays(), 1);

    // Coming back to the garden the same day: no second bonus, the header shows the balance.
    user()->setLogin(false);
    // The login flag has just been cleared, so it is the recorded date that holds back a second
    // bonus. The new garden builds its header from the balance and shows 1100.
    garden = openGarden();
    EXPECT_EQ(bonusPop(garden), nullptr);
    EXPECT_EQ(headerFigure(garden, HeaderLayer::SILVER_NODE), "1100");
}

TEST_F(LoginBonusTest, EachServerDayOffersOneBonusWithoutARestart) {
    // Arrives before there is a garden; the date is kept and the bonus offered on opening.
    serverDateArrives(DAY_ONE);
    MainScene* garden = openGarden();
    ASSERT_NE(bonusPop(garden), nullptr);
    runSeconds(REWARD_SHOWN);
    tapReward(bonusPop(garden));
    runSeconds(0.5f);
    tapBackdrop();
    ASSERT_EQ(bonusPop(garden), nullptr);

    // A second fetch on the same server day finds the day collected.
    serverDateArrives(DAY_ONE_LATER);
    // The day counts as collected by its date, so a later hour of 1 January changes nothing.
    EXPECT_EQ(bonusPop(garden), nullptr);
    EXPECT_TRUE(user()->getLogin());
    EXPECT_EQ(user()->getLoginDays(), 1);

    // The next server day's fetch offers the second bonus.
    serverDateArrives(DAY_TWO);
    LoginBonusLayer* pop = bonusPop(garden);
    ASSERT_NE(pop, nullptr);
    EXPECT_EQ(pop->getBonusAmount(), 200);
    // 1000 to start with, 100 for day 1 and 200 for day 2.
    EXPECT_EQ(user()->getSilver(), 1300);
    EXPECT_EQ(user()->getLoginDays(), 2);
    EXPECT_TRUE(user()->hasLoginBonusGot("20260101"));
    EXPECT_TRUE(user()->hasLoginBonusGot("20260102"));

    // Going to the background discards the pop-up; what it paid stays.
    events()->dispatchCustomEvent(engine::lifecycle::EVENT_COME_TO_BACKGROUND);
    EXPECT_EQ(bonusPop(garden), nullptr);
    EXPECT_EQ(user()->getSilver(), 1300);
}

// A date that arrives while the garden fades in offers the bonus then; the check that follows
// the fade finds it already offered.
TEST_F(LoginBonusTest, DateDuringTheFadeOffersOneBonus) {
    // The fade needs a running scene to start from.
    director()->runWithScene(engine::Scene::create());
    runFrames(1);
    engine::Scene* next = MainScene::createScene();
    director()->replaceScene(engine::TransitionFade::create(1.0f, next));
    // At 0.6 of 1.0 seconds the fade is still under way, yet the garden must already be running to
    // hear of the date. The asserts below make sure the test really hits that moment.
    runSeconds(0.6f);
    ASSERT_FALSE(next->getChildren().empty());
    auto* garden = dynamic_cast<MainScene*>(next->getChildren().front());
    ASSERT_NE(garden, nullptr);
    ASSERT_TRUE(garden->isRunning());
    serverDateArrives(DAY_ONE);
    // Runs past the end of the fade, so the check that follows it has taken place before the
    // pop-ups are counted.
    runSeconds(1);
    size_t pops = 0;
    // All children are counted because a lookup by name returns a single node and would hide a
    // second pop-up.
    for (engine::Node* child : garden->getChildren())
        pops += child->getName() == LAYER_NAME_LOGIN_BONUS ? 1 : 0;
    EXPECT_EQ(pops, 1u);
    EXPECT_EQ(user()->getSilver(), 1100);
    EXPECT_EQ(user()->getLoginDays(), 1);
}

TEST_F(LoginBonusTest, NoServerDateOffersNoBonus) {
    MainScene* garden = openGarden();
    runSeconds(1);
    EXPECT_EQ(bonusPop(garden), nullptr);
    // The login is marked as done even though no bonus could be offered.
    EXPECT_TRUE(user()->getLogin());
    EXPECT_EQ(user()->getLoginDays(), 0);
    EXPECT_EQ(user()->getSilver(), 1000);

    // A reply without a usable date does not offer one either.
    engine::HttpRequest* request = engine::HttpRequest::create();
    auto* failed = new engine::HttpResponse(request);
    failed->setResponseCode(-1);
    kz::DateLayer::onHttpRequestCompleted(nullptr, failed);
    // Gives up the reference that came with new.
    failed->release();
    user()->setLogin(false);
    // With the flag cleared and the event sent by hand, the absence of a date is all that can hold
    // the bonus back.
    events()->dispatchCustomEvent(kz::DateLayer::EVENT_DATE_GOT);
    EXPECT_EQ(bonusPop(garden), nullptr);
    EXPECT_EQ(user()->getLoginDays(), 0);
}

// Loads the card without a date, so there is nothing to pay. It must then be closable from the
// start, unlike a paying card during its opening, and must never show the reward panel.
TEST_F(LoginBonusTest, DateGoneBeforePayingLeavesACardThatCloses) {
    engine::Scene* scene = engine::Scene::create();
    director()->runWithScene(scene);
    runFrames(1);
    LoginBonusLayer* pop = LoginBonusLayer::load();
    ASSERT_NE(pop, nullptr);
    scene->addChild(pop);
    EXPECT_TRUE(pop->isClosable());
    runSeconds(REWARD_SHOWN);
    EXPECT_FALSE(result(pop)->isVisible());
    EXPECT_EQ(user()->getLoginDays(), 0);
    EXPECT_EQ(user()->getSilver(), 1000);
    tapBackdrop();
    // The card was the scene's sole child, so a count of zero shows that it removed itself.
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}
