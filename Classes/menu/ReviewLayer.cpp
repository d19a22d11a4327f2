/*
 * Runs the prompt from the button press to the store page. review() gives the gold and records the
 * review at once, then schedules finishReview(), which runs the opener's callback, opens the store
 * address and removes the layer. close() leaves without a reward.
 */
#include "menu/ReviewLayer.h"

#include "engine/actions/Actions.h"
#include "engine/draw/Label.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

#include "Config/BuildSettings.h"
#include "common/CSUtils.h"
#include "common/CallbackTable.h"
#include "common/ScreenFlow.h"
#include "kz/Audio.h"
#include "kz/Localization.h"
#include "kz/NativeUtility.h"
#include "kz/UserData.h"
#include "menu/ReviewLayerReader.h"

ReviewLayer* ReviewLayer::load() {
    return ScreenFlow::load<ReviewLayer, ReviewLayerReader>(DOCUMENT);
}

void ReviewLayer::onEnter() {
    engine::Layer::onEnter();
    // Both widgets are looked up by name and may be missing; the prompt then opens without that
    // change.
    if (auto* text = getChildByName<engine::ui::Text*>("MessageText")) {
        engine::Label* label = CSUtils::replaceLabel(this, text, false, engine::Color4B::BLACK);
        label->setLineHeight(MESSAGE_LINE_HEIGHT);
        label->setString(Localization::getText(TEXT_MESSAGE));
    }
    // The same image serves the normal, pressed and disabled states.
    if (auto* button = getChildByName<engine::ui::Button*>("ReviewButton"))
        button->loadTextures(REVIEW_BUTTON_IMAGE, REVIEW_BUTTON_IMAGE, REVIEW_BUTTON_IMAGE);
}

std::function<void(engine::Ref*)> ReviewLayer::onLocateClickCallback(
    const std::string& callbackName) {
    using Handler = void (ReviewLayer::*)(engine::Ref*);
    static const std::pair<const char*, Handler> CALLBACKS[] = {
        {"review", &ReviewLayer::review},
        {"close", &ReviewLayer::close},
    };
    return findCallback(this, CALLBACKS, callbackName);
}

void ReviewLayer::review(engine::Ref* sender) {
    (void)sender;
    kz::UserData* user = kz::UserData::getInstance();
    // Once the review is recorded, a press gives nothing more: no sound, no gold and no store
    // page.
    if (user->hasReviewDone() || _closing)
        return;
    _closing = true;
    kz::Audio::getInstance()->playEffect("decision.mp3");
    // Gold and the done mark are set before the delay starts, so the reward does not wait for
    // finishReview().
    user->addGold(REWARD_GOLD);
    user->setReviewDone();
    runAction(engine::Sequence::create(engine::DelayTime::create(CLOSE_DELAY_SECONDS),
                                       engine::CallFunc::create([this]() { finishReview(); }),
                                       nullptr));
}

void ReviewLayer::finishReview() {
    // The callback runs from a local copy, so it stays intact even if it sets another callback on
    // this layer while running.
    std::function<void()> callback = _callback;
    if (callback)
        callback();
    kz::NativeUtility::openUrl(SPRIG_REVIEW_STORE_URL);
    // Removal comes last because it can destroy this layer, and no member may be used after that.
    removeFromParent();
}

void ReviewLayer::close(engine::Ref* sender) {
    (void)sender;
    kz::Audio::getInstance()->playEffect("return.mp3");
    removeFromParent();
}
