/*
 * Drives the settings screen, and the present-code screen opened from it, with simulated taps and
 * checks what is shown, stored and played. Each test starts a RecordingScreen and opens a
 * SettingLayer as its child; a CodeLayer is then a child of that layer, and alerts are children of
 * the CodeLayer. The stored switches are inverted: true means sound or notifications are off.
 * Closing takes time in some places, so several tests look once before the delay has passed and
 * once after it.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/draw/Label.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextField.h"

#include "Config/BuildSettings.h"
#include "MenusFixture.h"
#include "common/AlertLayer.h"
#include "common/CSUtils.h"
#include "common/Popup.h"
#include "help/HelpSelectionLayer.h"
#include "kz/Audio.h"
#include "kz/Localization.h"
#include "kz/UserData.h"
#include "kz/UserDataKeys.h"
#include "menu/MenuLayer.h"
#include "setting/CodeLayer.h"
#include "setting/SettingLayer.h"

namespace {

class SettingTest : public MenusTest {
protected:
    // One frame runs between the request and the lookup, so the layer is searched for on a screen
    // that has already had a frame with it.
    SettingLayer* openSettings(RecordingScreen* screen) {
        screen->showSetting();
        runFrames(1);
        return childOf<SettingLayer>(screen);
    }
    // The state of a switch is read from the picture file its button shows, to be compared with
    // SWITCH_ON_IMAGE or SWITCH_OFF_IMAGE.
    static std::string switchPicture(SettingLayer* settings, const char* name) {
        return settings->getChildByName<engine::ui::Button*>(name)->getNormalFile();
    }
};

TEST_F(SettingTest, EnteringFillsTextsHidesWhatIsNotOfferedAndPlacesTheReminder) {
    RecordingScreen* screen = runScreen();
    SettingLayer* settings = openSettings(screen);
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(settings->getChildByName<engine::ui::Text*>("SoundText")->getString(),
              Localization::getText(75));
    EXPECT_EQ(settings->getChildByName<engine::ui::Text*>("NotificationText")->getString(),
              Localization::getText(76));
    EXPECT_FALSE(settings->getChildByName("LanguageText")->isVisible());
    // The build configures a data-transfer service, so its entry is offered.
    EXPECT_TRUE(settings->getChildByName("TransferButton")->isVisible());
    EXPECT_EQ(switchPicture(settings, "SoundSwitchButton"), SettingLayer::SWITCH_ON_IMAGE);

    // The document places the language button at (403, 437).
    engine::Vec2 language = settings->getChildByName("LanguageButton")->getPosition();
    // The layer must therefore move the button itself: 67 to the right and 77 down from the
    // document's place.
    EXPECT_TRUE(language.equals(engine::Vec2(470, 360)));
    auto* reminder = settings->getChildByName<engine::Label*>(SettingLayer::REMINDER_NAME);
    ASSERT_NE(reminder, nullptr);
    EXPECT_EQ(reminder->getString(), "游戏虽好，\n可还要注意休息哟");
    // The reminder stands at the same height as the language button, 360, and 220 to its left (470
    // - 250).
    EXPECT_TRUE(reminder->getPosition().equals(engine::Vec2(250, 360)));
    EXPECT_EQ(reminder->getLocalZOrder(), 999);
}

// A device restored from an English one shows English until its next launch: the titles,
// the reminder and the present-code screen read the catalogue in the language in force.
TEST_F(SettingTest, TitlesReminderAndCodeScreenReadTheLanguageInForce) {
    struct Case {
        int language;
        const char* menu;
        const char* settings;
        const char* help;
        const char* reminder;
        const char* codeTitle;
        const char* codeHint;
    };
    const Case cases[] = {
        {3, "菜单", "设置", "帮助", "游戏虽好，\n可还要注意休息哟", "兑换码",
         "请在这里输入兑换码！"},
        {4, "Menu", "Settings", "Help", "Have fun, and remember\nto take a break!", "Code",
         "Enter your code here!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        // The language is set before this pass starts its own screen, so the menu, help, settings
        // and code layers checked below are all created under it.
        user()->setLanguageCode(c.language);
        RecordingScreen* screen = runScreen();
        screen->showMenu();
        runFrames(1);
        EXPECT_EQ(textOf(childOf<MenuLayer>(screen), "TitleText"), c.menu);
        HelpSelectionLayer* help = HelpSelectionLayer::load();
        ASSERT_NE(help, nullptr);
        showPopup(screen, help);
        runFrames(1);
        EXPECT_EQ(textOf(help, "TitleText"), c.help);

        SettingLayer* settings = openSettings(screen);
        ASSERT_NE(settings, nullptr);
        EXPECT_EQ(textOf(settings, "TitleText"), c.settings);
        auto* reminder = settings->getChildByName<engine::Label*>(SettingLayer::REMINDER_NAME);
        ASSERT_NE(reminder, nullptr);
        EXPECT_EQ(reminder->getString(), c.reminder);
        // The expected font is asked for inside the same pass, so the check still holds if the
        // default font differs between languages.
        EXPECT_EQ(reminder->getFontFile(), CSUtils::getDefaultFontName());

        tap(settings->getChildByName("onCodeClick"));
        auto* code = childOf<CodeLayer>(settings);
        ASSERT_NE(code, nullptr);
        EXPECT_EQ(textOf(code, "TitleText"), c.codeTitle);
        EXPECT_EQ(code->getChildByName<engine::ui::TextField*>("TextField")->getPlaceHolder(),
                  c.codeHint);
    }
}

TEST_F(SettingTest, TransferEntryIsHiddenWithoutAServiceAddress) {
    // The address changes before the settings open, because the entry is checked as the new screen
    // first shows it.
    RuntimeSettings::setTransferBaseUrl("");
    SettingLayer* settings = openSettings(runScreen());
    ASSERT_NE(settings, nullptr);
    EXPECT_FALSE(settings->getChildByName("TransferButton")->isVisible());
}

TEST_F(SettingTest, SoundSwitchStoresMutesAndRestartsTheMusic) {
    RecordingScreen* screen = runScreen();
    // Music has to be playing before the switch is used, otherwise there would be nothing to stop
    // and no file name to start again.
    kz::Audio::getInstance()->playBgm("bgm_all.mp3");
    SettingLayer* settings = openSettings(screen);
    auto* button = settings->getChildByName<engine::ui::Button*>("SoundSwitchButton");

    // Clearing the record after the screen has opened leaves only the sounds of the tap, so the
    // list of effects can be compared as a whole.
    audio()->clear();
    tap(button);
    // The local variable hides the fixture's settings(), so the call has to name the class. The
    // stored value is true when sound is off.
    EXPECT_TRUE(GameTestFixture::settings()->getBoolForKey(USER_DEFAULT_KEY_FOR_SOUND));
    EXPECT_EQ(switchPicture(settings, "SoundSwitchButton"), SettingLayer::SWITCH_OFF_IMAGE);
    EXPECT_FALSE(audio()->getMusic().playing);
    // The click that turns sound off is still heard.
    EXPECT_EQ(effects(), std::vector<std::string>{"decision.mp3"});

    // Turning sound on again: its own click is still silent, the music starts over.
    audio()->clear();
    tap(button);
    // The default of true makes this strict: a missing key would read as true, so only a stored
    // false passes.
    EXPECT_FALSE(GameTestFixture::settings()->getBoolForKey(USER_DEFAULT_KEY_FOR_SOUND, true));
    EXPECT_EQ(switchPicture(settings, "SoundSwitchButton"), SettingLayer::SWITCH_ON_IMAGE);
    EXPECT_TRUE(audio()->getMusic().playing);
    EXPECT_TRUE(audio()->getMusic().loop);
    // Only a part of the file name is looked for, so a directory in front of it does not matter.
    EXPECT_NE(audio()->getMusic().file.find("bgm_all.mp3"), std::string::npos);
    EXPECT_TRUE(effects().empty());
}

TEST_F(SettingTest, NotificationSwitchStoresItsSetting) {
    RecordingScreen* screen = runScreen();
    SettingLayer* settings = openSettings(screen);
    tap(settings->getChildByName("NotificationSwitchButton"));
    EXPECT_TRUE(GameTestFixture::settings()->getBoolForKey(USER_DEFAULT_KEY_FOR_NOTIFICATION));
    EXPECT_EQ(switchPicture(settings, "NotificationSwitchButton"), SettingLayer::SWITCH_OFF_IMAGE);
    // The button is looked up and tapped again on the same layer; the second tap must undo the
    // first.
    tap(settings->getChildByName("NotificationSwitchButton"));
    EXPECT_FALSE(kz::UserData::getInstance()->isNotificationDisable());

    // A device that already has them off shows both switches off.
    kz::UserData::getInstance()->setSilence(true);
    kz::UserData::getInstance()->setNotificationDisable(true);
    // A new screen is started, so both pictures must come from the stored values and not from taps
    // on the earlier layer.
    SettingLayer* again = openSettings(runScreen());
    EXPECT_EQ(switchPicture(again, "SoundSwitchButton"), SettingLayer::SWITCH_OFF_IMAGE);
    EXPECT_EQ(switchPicture(again, "NotificationSwitchButton"), SettingLayer::SWITCH_OFF_IMAGE);
}

TEST_F(SettingTest, CloseTappedTwiceClosesOnce) {
    RecordingScreen* screen = runScreen();
    SettingLayer* settings = openSettings(screen);
    engine::Node* close = settings->getChildByName("close");
    tap(close);
    tap(close);
    // After both taps the layer is still a child of the screen, because closing is not immediate.
    // The second tap therefore reaches a layer that is already on its way out.
    EXPECT_EQ(childOf<SettingLayer>(screen), settings);
    runSeconds(0.2f);
    EXPECT_EQ(childOf<SettingLayer>(screen), nullptr);
}

class CodeTest : public SettingTest {
protected:
    // The code screen hangs under the settings layer, so tests that look for it again must search
    // the SettingLayer and not the screen.
    CodeLayer* openCode(RecordingScreen* screen) {
        SettingLayer* settings = openSettings(screen);
        tap(settings->getChildByName("onCodeClick"));
        return childOf<CodeLayer>(settings);
    }
    // Types the code and presses "OK"; the alert it opened, if any.
    AlertLayer* enter(CodeLayer* code, const std::string& text) {
        // The text is set directly on the field, without a keyboard, and the press on the button
        // then submits it.
        code->getChildByName<engine::ui::TextField*>("TextField")->setString(text);
        tap(code->getChildByName("onOkClick"));
        // An earlier alert may still be a child of the code screen, so the last one found is
        // returned. Null means that the press left no alert.
        std::vector<AlertLayer*> alerts = childrenOf<AlertLayer>(code);
        return alerts.empty() ? nullptr : alerts.back();
    }
    // The text sits two levels down, inside the alert's box. The alert must not be null, so
    // callers assert that first.
    static std::string messageOf(AlertLayer* alert) {
        return alert->getChildByName("Popup")
            ->getChildByName<engine::Label*>("MessageText")
            ->getString();
    }
    static std::string storedThemes() {
        return settings()->getStringForKey(USER_DEFAULT_KEY_FOR_PRESENT_FIELD_THEME_IDS);
    }
};

TEST_F(CodeTest, WrongAndEmptyCodesAreRefused) {
    RecordingScreen* screen = runScreen();
    CodeLayer* code = openCode(screen);
    ASSERT_NE(code, nullptr);
    struct Case {
        const char* text;
        int message;
    };
    // The last entry joins two literals, the right code and a space. It must be refused like any
    // wrong code, which shows that the input is compared without trimming.
    const Case cases[] = {{"", 32}, {"sprig036", 33}, {SPRIG_PRESENT_CODE " ", 33}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        AlertLayer* alert = enter(code, c.text);
        ASSERT_NE(alert, nullptr);
        EXPECT_EQ(messageOf(alert), Localization::getText(c.message));
        alert->close(nullptr);
        // The wait lets the alert finish closing before the next pass opens another. Unlike an
        // accepted code, a refused one leaves the code screen open.
        runSeconds(0.3f);
        EXPECT_EQ(childOf<CodeLayer>(childOf<SettingLayer>(screen)), code);
    }
    // None of the refused entries may leave a theme behind in the stored list.
    EXPECT_EQ(storedThemes(), "");
}

// The alert's backdrop stays clear, as the code screen's alerts are; a shade of its own under
// its box covers the code screen's panel and close button, and leaves with the alert.
TEST_F(CodeTest, AnAlertShadesTheCodeScreenBelowItsBoxUntilItCloses) {
    RecordingScreen* screen = runScreen();
    CodeLayer* code = openCode(screen);
    ASSERT_NE(code, nullptr);
    AlertLayer* alert = enter(code, "");
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->getLocalZOrder(), POPUP_Z_ORDER);
    EXPECT_EQ(alert->getChildByName("Panel")->getOpacity(), 0);
    engine::Node* shade = alert->getChildByName(CodeLayer::ALERT_SHADE);
    ASSERT_NE(shade, nullptr);
    EXPECT_GT(shade->getOpacity(), 0);
    // The lower order inside the alert draws the shade behind the box, so the message itself is
    // not darkened.
    EXPECT_LT(shade->getLocalZOrder(), alert->getChildByName("Popup")->getLocalZOrder());
    // It covers the whole code screen, its close button included.
    const engine::Rect covered = shade->getBoundingBox();
    // Only the position of each node is tested, not its full extent. The shade's rectangle is in
    // the alert's coordinates and the positions are in the code screen's, so the comparison relies
    // on both layers having the same origin.
    for (const char* name : {"CodePanel", "close"}) {
        engine::Node* node = code->getChildByName(name);
        ASSERT_NE(node, nullptr) << name;
        EXPECT_TRUE(covered.containsPoint(node->getPosition())) << name;
    }
    alert->close(nullptr);
    runSeconds(0.3f);
    EXPECT_TRUE(childrenOf<AlertLayer>(code).empty());
}

TEST_F(CodeTest, PresentCodeGivesTheThemeOnce) {
    RecordingScreen* screen = runScreen();
    CodeLayer* code = openCode(screen);
    AlertLayer* alert = enter(code, SPRIG_PRESENT_CODE);
    ASSERT_NE(alert, nullptr);
    // The theme's name is read from the game data, so the expected message follows the data and is
    // not written out here.
    engine::ValueMap theme = kz::GameData::getInstance()->getThemeData(37);
    EXPECT_EQ(messageOf(alert), Localization::getNewTheme(theme.at("name").asString()));
    EXPECT_TRUE(kz::UserData::getInstance()->isPresentFieldThemeVisible(37));
    // The stored list is kept as it stands after the first success, to compare with after the
    // second attempt.
    std::string stored = storedThemes();

    // The code screen goes 0.2 s after its alert closes.
    tap(alert->getChildByName("Popup")->getChildByName("close"));
    // At 0.15 seconds the code screen must still be there, and at 0.35 seconds in all it must be
    // gone, which puts the delay on both sides of 0.2.
    runSeconds(0.15f);
    EXPECT_EQ(childOf<CodeLayer>(childOf<SettingLayer>(screen)), code);
    runSeconds(0.2f);
    EXPECT_EQ(childOf<CodeLayer>(childOf<SettingLayer>(screen)), nullptr);

    // A second screen is opened for the same user. The code is now refused with a message of its
    // own, and the stored list must not change, so the theme is not added twice.
    code = openCode(runScreen());
    alert = enter(code, SPRIG_PRESENT_CODE);
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(messageOf(alert), Localization::getText(34));
    EXPECT_EQ(storedThemes(), stored);
}

TEST_F(CodeTest, CloseRemovesTheCodeScreenAtOnce) {
    RecordingScreen* screen = runScreen();
    CodeLayer* code = openCode(screen);
    audio()->clear();
    tap(code->getChildByName("close"));
    // No time is run after the tap, so the layer has to be removed by the tap itself, while the
    // settings below it stay.
    EXPECT_EQ(childOf<CodeLayer>(childOf<SettingLayer>(screen)), nullptr);
    EXPECT_NE(childOf<SettingLayer>(screen), nullptr);
    // The record was cleared just before the tap, so this is the only effect that closing may
    // play.
    EXPECT_EQ(effects(), std::vector<std::string>{"return.mp3"});
}

}  // namespace
