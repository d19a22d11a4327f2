/*
 * Tests the video offers from both ends: commands sent to the host with their cool-downs, and
 * answers that come back as numbers and give rewards, raise events or end the app. Request and
 * boost times are kept in the settings as whole seconds, so tests move the virtual clock instead
 * of waiting. The manager must have run initJni before an answer can reach it. The pop-up tests
 * tap at offsets from the screen centre and read the outcome from the scene's children and the
 * commands recorded.
 */
#include <map>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/Clock.h"
#include "engine/draw/Label.h"
#include "engine/settings/SettingsStore.h"
#include "engine/ui/Menu.h"

#include "host/HostTable.h"

#include "AppFrameFixture.h"
#include "kz/UserData.h"
#include "zeb/ZebLayer.h"
#include "zeb/ZebLayer2.h"
#include "zeb/ZebLayer3.h"
#include "zeb/Zebmanager.h"

namespace {

class ZebTest : public AppFrameTest {
protected:
    Zebmanager* manager() const { return Zebmanager::getInstance(); }
    // Cut to an int because the settings hold the times as integers and are compared with it
    // directly.
    int now() const { return static_cast<int>(engine::Clock::getInstance().nowSeconds()); }
    static void skip(int seconds) { engine::Clock::getInstance().advance(seconds); }

    std::vector<std::string> commandsSent() const {
        std::vector<std::string> commands;
        for (const host::Call& call : callsOf("ZebCallJava"))
            commands.push_back(call.args.at(0).text());
        return commands;
    }

    // The host answers a finished video, as its native callback does.
    void answer(int code) {
        // Fails unless the host has a callback to run, so a test calls initJni() first. The frame
        // after it lets the answer take effect before anything is checked.
        ASSERT_TRUE(recordingHost()->invokeCallback(host::CALLBACK_ZEB_CALL_C, {code}));
        runFrames(1);
    }

    // A prompt for the offer, opened on a running screen.
    ZebLayer* openPrompt(engine::Node* screen, const char* key) {
        ZebLayer* prompt = ZebLayer::create();
        // The key names the offer that Yes will request and whose cool-down is looked up; 34 is
        // the font size.
        prompt->inittxt("观看完整广告视频，\n赢取10条黄金鱼。", key, 34);
        screen->addChild(prompt, 6);
        return prompt;
    }

    static engine::Vec2 centre() { return engine::Vec2(320, 568); }
};

TEST_F(ZebTest, StartAndOfferCommandsGoToTheAlternateActivity) {
    manager()->initJni();
    manager()->ZebManagerCallJni("CXX", false);
    manager()->ZebManagerCallJni(Zebmanager::OFFER_FOOD, true);
    // initJni() itself sends "Start", and OFFER_FOOD stands for the command "ADMove02".
    ASSERT_EQ(commandsSent(), (std::vector<std::string>{"Start", "CXX", "ADMove02"}));
    for (const host::Call& call : callsOf("ZebCallJava")) {
        EXPECT_EQ(call.className, host::ALT_ACTIVITY_CLASS);
        EXPECT_EQ(call.signature, "(Ljava/lang/String;)V");
    }
    // Only the three offers keep a request time.
    EXPECT_FALSE(settings()->hasKey("CXX"));
    EXPECT_FALSE(settings()->hasKey("Start"));
    // The request time is stored under the command's own name.
    EXPECT_EQ(settings()->getIntegerForKey("ADMove02"), now());
}

TEST_F(ZebTest, CoolDownsFollowTheDeviceClockAndRestartWhenItGoesBack) {
    EXPECT_EQ(manager()->getCD("ADMove01"), 0);  // never requested
    manager()->ZebManagerCallJni("ADMove01", true);
    manager()->ZebManagerCallJni("ADMove03", true);
    skip(299);
    // The remaining time is the offer's length less the seconds since the request: 300 - 299 = 1
    // here, and 1800 - 299 = 1501 for "ADMove03".
    EXPECT_EQ(manager()->getCD("ADMove01"), 1);
    EXPECT_EQ(manager()->getCD("ADMove03"), 1501);
    skip(1);
    EXPECT_EQ(manager()->getCD("ADMove01"), 0);

    // The device clock set back before the request: the full cool-down again, from now.
    engine::Clock::getInstance().setVirtualSeconds(START_UNIX_SECONDS - 3600);
    // Plain subtraction would give more than 300, as the request now lies in the future. Instead
    // the wait is capped at its full length and the stored time moves to the present, which the
    // next line checks.
    EXPECT_EQ(manager()->getCD("ADMove01"), 300);
    EXPECT_EQ(settings()->getIntegerForKey("ADMove01"), now());
    EXPECT_EQ(manager()->getCD("ADMove03"), 1800);

    // Here the elapsed seconds are passed in: 1800 - 100 = 1700. A name that is not an offer
    // counts with 300, giving 200, and 5000 elapsed gives 0 instead of a negative number.
    EXPECT_EQ(manager()->getCD2("ADMove02", 100), 1700);
    EXPECT_EQ(manager()->getCD2("CXX", 100), 200);
    EXPECT_EQ(manager()->getCD2("ADMove01", 5000), 0);
}

TEST_F(ZebTest, TheFeedingBoostRunsFor1800SecondsAndTheFirstLaterCheckClearsIt) {
    manager()->initJni();
    EXPECT_FALSE(manager()->isexexpTime());
    answer(Zebmanager::ANSWER_FEEDING_BOOST);
    EXPECT_EQ(settings()->getIntegerForKey("Reward"), now());
    skip(1799);
    // The boost covers 1799 elapsed seconds but no longer 1800, so the end is exclusive.
    EXPECT_TRUE(manager()->isexexpTime());
    skip(1);
    EXPECT_FALSE(manager()->isexexpTime());
    // The default of -1 tells a stored 0 from a missing key, so this shows that the check wrote
    // the 0.
    EXPECT_EQ(settings()->getIntegerForKey("Reward", -1), 0);

    // A clock behind the boost's start reads as no boost, and keeps it.
    answer(Zebmanager::ANSWER_FEEDING_BOOST);
    engine::Clock::getInstance().setVirtualSeconds(now() - 10);
    EXPECT_FALSE(manager()->isexexpTime());
    // Unlike an expired boost, this one keeps its start time and can count again once the clock
    // catches up.
    EXPECT_NE(settings()->getIntegerForKey("Reward"), 0);
}

TEST_F(ZebTest, AnswerTwoGivesExactlyOneOfTheFourFoods) {
    manager()->initJni();
    const int foods[] = {13, 14, 15, 16};
    std::map<int, int> given;
    for (int round = 0; round < 200; ++round) {
        // Counted anew in each round, because earlier rewards stay in the user's data.
        std::map<int, int> before;
        for (int item : foods)
            before[item] = kz::UserData::getInstance()->getItemNumber(item);
        answer(Zebmanager::ANSWER_FOOD);
        int added = 0;
        for (int item : foods) {
            int gained = kz::UserData::getInstance()->getItemNumber(item) - before[item];
            added += gained;
            given[item] += gained;
        }
        // The sum over all four foods is one, so a round gives neither nothing nor two at once.
        ASSERT_EQ(added, 1) << "round " << round;
    }
    // 0-3, 4-6, 7-8 and 9 of ten equally likely draws.
    EXPECT_GT(given[13], given[14]);
    // By the shares of the draws, 200 rounds give on average 80, 60, 40 and 20 of foods 13, 14, 15
    // and 16.
    EXPECT_GT(given[14], given[16]);
    EXPECT_GT(given[15], 0);
    EXPECT_GT(given[16], 0);

    // Checks the mapping itself with no chance involved. The index is the draw: 6 is the last to
    // give 14, and 9 alone gives 16.
    const int expected[] = {13, 13, 13, 13, 14, 14, 14, 15, 15, 16};
    for (int draw = 0; draw <= 9; ++draw)
        EXPECT_EQ(Zebmanager::foodForDraw(draw), expected[draw]) << draw;
}

TEST_F(ZebTest, OtherAnswersSendTheGoldEventEndTheAppOrDoNothing) {
    int goldEvents = 0;
    director()->getEventDispatcher()->addCustomEventListener(
        "ADMove01", [&goldEvents](engine::EventCustom*) { ++goldEvents; });

    // Before the manager registers, the host's answers go nowhere.
    recordingHost()->invokeCallback(host::CALLBACK_ZEB_CALL_C, {1});
    runFrames(1);
    EXPECT_EQ(goldEvents, 0);

    manager()->initJni();
    answer(Zebmanager::ANSWER_GOLD);
    EXPECT_EQ(goldEvents, 1);
    answer(7);
    answer(98);
    answer(99);
    // After 7, 98 and 99 in turn, the first flag is set, the second is not, and the app has not
    // been asked to end.
    EXPECT_TRUE(manager()->getFlagA());
    EXPECT_FALSE(manager()->getFlagB());
    EXPECT_FALSE(engine::lifecycle::isEndRequested());
    answer(Zebmanager::ANSWER_END);
    EXPECT_TRUE(engine::lifecycle::isEndRequested());
    // Still one, so none of the answers after ANSWER_GOLD raised the event again.
    EXPECT_EQ(goldEvents, 1);
}

TEST_F(ZebTest, YesOutsideTheCoolDownAsksTheHostForTheVideo) {
    engine::Scene* scene = runScene();
    ZebLayer* prompt = openPrompt(scene, "ADMove01");
    auto* title = prompt->getChildByName("ZebPanel")->getChildByName<engine::Label*>("TitleLabel");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->getString(), "观看完整广告视频，\n赢取10条黄金鱼。");
    EXPECT_FLOAT_EQ(title->getFontSize(), 34);

    // Yes lies 100 left of and 150 below the centre, at (220, 418); No is its mirror image at
    // (420, 418).
    tapAt(centre() + engine::Vec2(-100, -150));
    EXPECT_EQ(commandsSent(), std::vector<std::string>{"ADMove01"});
    // The prompt closes itself when the request goes out.
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

TEST_F(ZebTest, YesWithinTheCoolDownShowsTheWaitAndSendsNothing) {
    engine::Scene* scene = runScene();
    // Starts the cool-down; after 299 of its 300 seconds one second is left.
    manager()->ZebManagerCallJni("ADMove01", true);
    skip(299);
    openPrompt(scene, "ADMove01");
    tapAt(centre() + engine::Vec2(-100, -150));
    // The single command is the request made above, not one from the prompt.
    EXPECT_EQ(commandsSent().size(), 1u);

    // Still one child, but another: the prompt has gone and the wait pop-up has taken its place.
    ASSERT_EQ(scene->getChildrenCount(), 1u);
    auto* wait = dynamic_cast<ZebLayer3*>(scene->getChildren().front());
    ASSERT_NE(wait, nullptr);
    EXPECT_EQ(wait->getLocalZOrder(), 999);
    auto* text = wait->getChildByName("ZebPanel")->getChildByName<engine::Label*>("TitleLabel");
    ASSERT_NE(text, nullptr);
    // The remaining second is split into minutes and seconds, 0 and 1. Likewise 1799, used further
    // down, is 29 times 60 plus 59.
    EXPECT_EQ(text->getString(), "稍等片刻\n0分1秒后可以观看视频");
    EXPECT_FLOAT_EQ(text->getFontSize(), 34);

    // The wait pop-up's only button closes it.
    tapAt(centre() + engine::Vec2(0, -150));
    EXPECT_EQ(scene->getChildrenCount(), 0u);
    EXPECT_EQ(ZebLayer::waitText(1799), "稍等片刻\n29分59秒后可以观看视频");
}

TEST_F(ZebTest, NoClosesThePromptAndTheDimmedPanelTakesStrayTouches) {
    engine::Scene* scene = runScene();
    int taps = 0;
    engine::MenuItem* item = engine::MenuItem::create([&taps](engine::Ref*) { ++taps; });
    // As wide as the design, so a stray tap low on the screen would hit it if the panel let it
    // through.
    item->setContentSize(engine::Size(640, 200));
    item->setPosition(engine::Vec2(320, 100));
    engine::Menu* menu = engine::Menu::createWithArray({item});
    menu->setPosition(engine::Vec2::ZERO);
    scene->addChild(menu);

    openPrompt(scene, "ADMove02");
    tapAt(engine::Vec2(320, 100));
    EXPECT_EQ(taps, 0);
    tapAt(centre() + engine::Vec2(100, -150));
    // The child that remains is the menu; the prompt has been removed.
    EXPECT_EQ(scene->getChildrenCount(), 1u);
    EXPECT_TRUE(commandsSent().empty());
    tapAt(engine::Vec2(320, 100));
    // The same tap now counts, so it was the open prompt that had kept it from the item.
    EXPECT_EQ(taps, 1);
}

TEST_F(ZebTest, TheNewsNoticeClosesFromItsCornerButton) {
    engine::Scene* scene = runScene();
    scene->addChild(ZebLayer2::create(), 6);
    tapAt(centre());
    // A tap in the middle leaves the notice open; the corner button, hit next at (603, 910),
    // closes it.
    EXPECT_EQ(scene->getChildrenCount(), 1u);
    tapAt(centre() + engine::Vec2(283, 342));
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

}  // namespace
