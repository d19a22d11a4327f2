/*
 * Draws one theme record as a banner and handles its taps. showTheme() tells field from house
 * themes by the record's keys, asks UserData whether the player has earned the theme, and then
 * sets the info text, banner, name and marker. The info text goes through setInfoText(), because
 * onEnter() replaces the document's text widget with a label. Banner taps are passed on to the
 * callback, while info taps only show or hide the panel.
 */
#include "theme/ThemeCell.h"

#include <cstdio>

#include "engine/base/Utf8.h"
#include "engine/draw/Label.h"
#include "engine/draw/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"

#include "Config/Config.h"
#include "common/CSUtils.h"
#include "common/CallbackTable.h"
#include "kz/Audio.h"
#include "kz/Localization.h"
#include "kz/UserData.h"

namespace {

constexpr int LANGUAGE_ENGLISH = 4;

bool isFieldTheme(const engine::ValueMap& record) {
    return record.count("friend_id") && record.count("need_number");
}

// A record that also has both field keys counts as a field theme, so no record is of both kinds.
bool isHouseTheme(const engine::ValueMap& record) {
    return record.count("item_id") && !isFieldTheme(record);
}

}  // namespace

void ThemeCell::onEnter() {
    KZLayer::onEnter();
    engine::Node* panel = getChildByName(INFO_PANEL);
    auto* text = panel ? panel->getChildByName<engine::ui::Text*>(INFO_TEXT) : nullptr;
    if (!text)
        return;
    engine::Label* label = CSUtils::replaceLabel(panel, text, false, engine::Color4B::BLACK);
    label->setTextColor(engine::Color4B::BLACK);
    label->setLineHeight(label->getFontSize() + INFO_LINE_SPACING);
}

std::function<void(engine::Ref*)> ThemeCell::onLocateClickCallback(
    const std::string& callbackName) {
    using Handler = void (ThemeCell::*)(engine::Ref*);
    static const std::pair<const char*, Handler> CALLBACKS[] = {
        {"onBannerClick", &ThemeCell::onBannerClick},
        {"onInfoClick", &ThemeCell::onInfoClick},
        {"onInfoPanelClick", &ThemeCell::onInfoPanelClick},
    };
    return findCallback(this, CALLBACKS, callbackName);
}

std::string ThemeCell::bannerFrameName(const engine::ValueMap& record) {
    char buffer[128];
    // snprintf keeps the result within the buffer, cutting it after 127 characters; the filename
    // "forest" gives "banner_forest.png".
    std::snprintf(buffer, sizeof buffer, BANNER_FRAME_FORMAT,
                  KZMapAt(record, "filename").asString().c_str());
    return buffer;
}

void ThemeCell::showFittedName(engine::ui::Text* text, const std::string& name) {
    if (!text)
        return;
    text->setString(name);
    const int limit = kz::UserData::getInstance()->getLanguageCode() == LANGUAGE_ENGLISH
                          ? NAME_LIMIT_ENGLISH
                          : NAME_LIMIT;
    const size_t length = engine::utf8::utf16Length(name);
    // A 20-unit name in English, where the limit is 16, goes from size 30 to 30 * 16 / 20 = 24; a
    // name of exactly 16 units keeps its size.
    if (length > static_cast<size_t>(limit))
        text->setFontSize(text->getFontSize() * limit / static_cast<float>(length));
}

void ThemeCell::showTheme(const engine::ValueMap& record) {
    if (record.empty()) {
        setVisible(false);
        return;
    }
    // A cell hidden earlier by an empty record has to be made visible again when it gets a real
    // one.
    setVisible(true);

    kz::UserData* user = kz::UserData::getInstance();
    // A record of neither kind keeps these defaults and is drawn as locked, with an empty info
    // text.
    bool owned = false;
    int idInUse = 0;
    std::string info;
    if (isFieldTheme(record)) {
        const int friendId = KZMapAt(record, "friend_id").asInt();
        // A negative friend_id means that no friend count applies, so ownership is looked up by
        // the theme's own id. Otherwise, with friend_id 3 and need_number 5, getFriendNumber(3)
        // must be at least 5.
        if (friendId < 0)
            owned = user->isPresentFieldThemeVisible(KZMapAt(record, "id").asInt());
        else
            owned = user->getFriendNumber(friendId) >= KZMapAt(record, "need_number").asInt();
        idInUse = user->getThemeId();
        info = Localization::getFieldThemeInfo(record, friendId);
    } else if (isHouseTheme(record)) {
        const int itemId = KZMapAt(record, "item_id").asInt();
        // An item_id of 0 makes the theme owned without any item; other ids need at least one in
        // stock.
        owned = itemId == 0 || user->getItemNumber(itemId) > 0;
        idInUse = user->getHouseThemeId();
        info = Localization::getHouseThemeInfo(itemId);
    }
    setInfoText(info);

    auto* button = getChildByName<engine::ui::Button*>(BANNER_BUTTON);
    auto* name = getChildByName<engine::ui::Text*>(NAME_TEXT);
    engine::Node* marker = getChildByName(MARKER_SPRITE);
    if (owned) {
        const std::string frame = bannerFrameName(record);
        // The owned banner is a sprite sheet frame, hence PLIST; the locked picture below is given
        // by its path and uses the default type.
        if (button)
            button->loadTextures(frame, frame, frame, engine::ui::TextureResType::PLIST);
        showFittedName(name, KZMapAt(record, "name").asString());
        if (marker)
            marker->setVisible(KZMapAt(record, "id").asInt() == idInUse);
        return;
    }
    if (button)
        button->loadTextures(LOCKED_IMAGE, LOCKED_IMAGE, LOCKED_IMAGE);
    if (name)
        name->setString("");
    if (marker)
        marker->setVisible(false);
    // The way to earn the theme stays over its banner.
    if (auto* panel = getChildByName<engine::ui::Widget*>(INFO_PANEL)) {
        panel->setVisible(true);
        // The empty listener makes a tap on this panel do nothing, where onInfoPanelClick() would
        // hide it.
        panel->addClickEventListener([](engine::Ref*) {});
    }
}

void ThemeCell::setInfoText(const std::string& text) {
    engine::Node* panel = getChildByName(INFO_PANEL);
    engine::Node* node = panel ? panel->getChildByName(INFO_TEXT) : nullptr;
    // The node may be a Label or still the document's Text, so both are tried; a missing panel or
    // node fails both casts and nothing is written.
    if (auto* label = dynamic_cast<engine::Label*>(node))
        label->setString(text);
    else if (auto* plain = dynamic_cast<engine::ui::Text*>(node))
        plain->setString(text);
}

void ThemeCell::onBannerClick(engine::Ref* sender) {
    (void)sender;
    // Ownership is not checked here, so whoever sets the callback must decide what a tap on a
    // locked theme does.
    if (_callback)
        _callback(this);
}

void ThemeCell::onInfoClick(engine::Ref* sender) {
    (void)sender;
    kz::Audio::getInstance()->playEffect("decision.mp3");
    if (engine::Node* panel = getChildByName(INFO_PANEL))
        panel->setVisible(true);
}

void ThemeCell::onInfoPanelClick(engine::Ref* sender) {
    (void)sender;
    kz::Audio::getInstance()->playEffect("return.mp3");
    if (engine::Node* panel = getChildByName(INFO_PANEL))
        panel->setVisible(false);
}
