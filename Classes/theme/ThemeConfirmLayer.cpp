/*
 * Shows one theme record in a dialog and passes a yes on to the caller. load() builds the dialog
 * from its document, onEnter() fills the named nodes from the record, and the document's buttons
 * reach onYesClick() and onNoClick() through onLocateClickCallback(). A yes calls the callback
 * with the record's id before the dialog closes; a no just closes it.
 */
#include "theme/ThemeConfirmLayer.h"

#include "engine/draw/Sprite.h"
#include "engine/ui/Text.h"

#include "Config/Config.h"
#include "common/CallbackTable.h"
#include "common/ScreenFlow.h"
#include "kz/Audio.h"
#include "kz/Localization.h"
#include "theme/ThemeCell.h"
#include "theme/ThemeConfirmLayerReader.h"

ThemeConfirmLayer* ThemeConfirmLayer::load() {
    return ScreenFlow::load<ThemeConfirmLayer, ThemeConfirmLayerReader>(DOCUMENT);
}

void ThemeConfirmLayer::onEnter() {
    TouchLayer::onEnter();
    // Without a record the banner and texts stay as the document made them.
    if (_data.empty())
        return;
    if (engine::Node* banner = findDescendantByName("BannerNode")) {
        if (auto* sprite = banner->getChildByName<engine::Sprite*>("BannerSprite"))
            sprite->setSpriteFrame(ThemeCell::bannerFrameName(_data));
        ThemeCell::showFittedName(banner->getChildByName<engine::ui::Text*>("NameText"),
                                  KZMapAt(_data, "name").asString());
    }
    if (engine::Node* detail = findDescendantByName("DetailNode")) {
        if (auto* text = detail->getChildByName<engine::ui::Text*>("TextLabel"))
            text->setString(Localization::getText(TEXT_CHANGE_QUESTION));
    }
}

std::function<void(engine::Ref*)> ThemeConfirmLayer::onLocateClickCallback(
    const std::string& callbackName) {
    using Handler = void (ThemeConfirmLayer::*)(engine::Ref*);
    static const std::pair<const char*, Handler> CALLBACKS[] = {
        {"onYesClick", &ThemeConfirmLayer::onYesClick},
        {"onNoClick", &ThemeConfirmLayer::onNoClick},
    };
    return findCallback(this, CALLBACKS, callbackName);
}

void ThemeConfirmLayer::onYesClick(engine::Ref* sender) {
    (void)sender;
    kz::Audio::getInstance()->playEffect("decision.mp3");
    // A copy: the callback may change what owns this dialog.
    const Callback callback = _callback;
    // With no callback or an empty record, yes only plays the sound and closes the dialog.
    if (callback && !_data.empty())
        callback(KZMapAt(_data, "id").asInt());
    // Comes last: removal may release the dialog, and _data is read above.
    removeFromParent();
}

void ThemeConfirmLayer::onNoClick(engine::Ref* sender) {
    (void)sender;
    kz::Audio::getInstance()->playEffect("return.mp3");
    removeFromParent();
}
