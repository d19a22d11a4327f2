/*
 * Plays a friend's meal over the garden, then rolls whether that friend joins the player and shows
 * the result. showFriend retains the plot, builds the pictures and starts the meal; its last step
 * or the skip button leads to finishMeal, which rolls through becomeFriend and then tells the plot
 * that the food is eaten. _eating is true from the end of showFriend until the roll, so one meal
 * is rolled at most once. When a record is missing, the layer closes through closeWithoutResult
 * and _closeCallback is not called.
 */
#include "main/FriendEatingLayer.h"

#include <vector>

#include "engine/actions/Actions.h"
#include "engine/actions/Animate.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/core/Director.h"
#include "engine/draw/Sprite.h"
#include "engine/ui/Button.h"

#include "Config/Config.h"
#include "common/Animations.h"
#include "common/ScreenFlow.h"
#include "kz/Audio.h"
#include "kz/GameData.h"
#include "kz/UserData.h"
#include "main/BecomeFriendFailureLayer.h"
#include "main/BecomeFriendFailureLayerReader.h"
#include "main/BecomeFriendSuccessLayer.h"
#include "main/BecomeFriendSuccessLayerReader.h"
#include "main/FieldSprite.h"
#include "main/FriendSprite.h"

namespace {

constexpr float FRIEND_BREATH_SECONDS = 0.5f;
constexpr unsigned FRIEND_BREATHS = 3;
constexpr float FRIEND_FADE_SECONDS = 0.3f;
constexpr float MOGU_FADE_SECONDS = 0.2f;
constexpr float SKIP_FADE_SECONDS = 0.3f;
const engine::Vec2 MOGU_OFFSET(10, 70);

bool isChineseDisplay() {
    const int language = kz::UserData::getInstance()->getLanguageCode();
    return language == 2 || language == 3;
}

// The result pop-up of the roll, localised, or null when its document is missing.
BecomeFriendFailureLayer* loadResultPopup(bool becameFriend) {
    // The success layer converts to the failure type, so onBeFriend handles both results through
    // one pointer.
    if (becameFriend) {
        return ScreenFlow::load<BecomeFriendSuccessLayer, BecomeFriendSuccessLayerReader>(
            BecomeFriendSuccessLayer::DOCUMENT);
    }
    return ScreenFlow::load<BecomeFriendFailureLayer, BecomeFriendFailureLayerReader>(
        BecomeFriendFailureLayer::DOCUMENT);
}

}  // namespace

// Balances the retain in showFriend, which keeps the plot alive for the meal even if the garden
// removes it meanwhile.
FriendEatingLayer::~FriendEatingLayer() {
    if (_plot)
        _plot->release();
}

bool FriendEatingLayer::init() {
    if (!TouchLayer::init())
        return false;
    // The closing fade takes the dimming and the result pop-up with it.
    setCascadeOpacityEnabled(true);

    auto* skip = engine::ui::Button::create(SKIP_BUTTON_FILE, SKIP_BUTTON_FILE, SKIP_BUTTON_FILE);
    // A missing button picture does not fail the layer: later lookups by name check for null, and
    // the meal just cannot be skipped.
    if (!skip)
        return true;
    skip->setName(SKIP_BUTTON_NAME);
    skip->addClickEventListener([this](engine::Ref* sender) { onSkipClick(sender); });
    engine::Director* director = engine::Director::getInstance();
    const engine::Vec2 origin = director->getVisibleOrigin();
    const engine::Size visible = director->getVisibleSize();
    skip->setPosition(
        engine::Vec2(origin.x + visible.width / 2,
                     origin.y + SKIP_BUTTON_BOTTOM + skip->getContentSize().height / 2));
    skip->setVisible(false);
    addChild(skip, SKIP_BUTTON_Z_ORDER);
    return true;
}

void FriendEatingLayer::onEnterTransitionDidFinish() {
    TouchLayer::onEnterTransitionDidFinish();
    // The delay counts from the end of the transition, so a slow transition does not use it up.
    if (engine::Node* skip = getChildByName(SKIP_BUTTON_NAME)) {
        skip->runAction(engine::Sequence::create(engine::DelayTime::create(SKIP_BUTTON_DELAY),
                                                 engine::Show::create(), nullptr));
    }
}

void FriendEatingLayer::showFriend(FieldSprite* plot, int foodId) {
    if (!plot)
        return;
    if (_plot)
        _plot->release();
    _plot = plot;
    _plot->retain();
    _foodId = foodId;
    addChild(engine::LayerColor::create(engine::Color4B(0, 0, 0, DIM_OPACITY)));

    plot->onFoodGot(foodId);
    FriendSprite* onPlot = plot->getFriendSprite();
    engine::ValueMap record;
    if (onPlot)
        record = kz::GameData::getInstance()->getFriendData(onPlot->getFriendId());
    // An empty record stands for both a plot without a friend sprite and an id without data, so
    // onPlot is not null below this check. _eating is still false here, which makes a skip click
    // do nothing.
    if (record.empty()) {
        // Nobody to feed: the plot lets its friend go and the screen closes without a result.
        plot->onFoodAte(foodId);
        closeWithoutResult();
        return;
    }
    // The friend's position is in the plot's space; going through world space keeps the meal at
    // the same point on screen.
    const engine::Vec2 meal = convertToNodeSpace(plot->convertToWorldSpace(onPlot->getPosition()));

    engine::Sprite* eater = engine::Sprite::createWithSpriteFrameName(
        KZMapAt(record, "filename").asString() + "_a1.png");
    engine::Sprite* mogu = engine::Sprite::createWithSpriteFrameName(
        isChineseDisplay() ? "mogu1_zh.png" : "mogu1.png");

    if (eater) {
        eater->setName(FRIEND_SPRITE_NAME);
        // Anchored at the bottom centre, the picture breathes upwards from its feet, which stay on
        // the meal point.
        eater->setAnchorPoint(engine::Vec2(0.5f, 0));
        eater->setPosition(meal);
        addChild(eater);
    }
    if (mogu) {
        mogu->setName(MOGU_SPRITE_NAME);
        mogu->setPosition(meal + MOGU_OFFSET);
        addChild(mogu);
    }

    std::vector<engine::FiniteTimeAction*> mealSteps;
    engine::Animation* eating =
        engine::AnimationCache::getInstance()->getAnimation(Animations::EATING);
    if (eating)
        mealSteps.push_back(engine::Repeat::create(engine::Animate::create(eating), EAT_LOOPS));
    // Without mogu the steps run on the layer itself, where a FadeOut would fade the whole screen,
    // so a delay of the same 0.2 seconds takes its place.
    if (mogu)
        mealSteps.push_back(engine::FadeOut::create(MOGU_FADE_SECONDS));
    else
        mealSteps.push_back(engine::DelayTime::create(MOGU_FADE_SECONDS));
    mealSteps.push_back(engine::CallFunc::create([this]() { finishMeal(); }));
    if (mogu) {
        // Only mogu removes itself; in the layer's own sequence this step would take the screen
        // away before the result is seen.
        mealSteps.push_back(engine::RemoveSelf::create());
        mogu->runAction(engine::Sequence::create(mealSteps));
    } else {
        // Without the eating picture the meal still ends, on this layer's clock.
        runAction(engine::Sequence::create(mealSteps));
    }

    // Lasts 3 x (0.5 + 0.5) + 0.5 + 0.3 = 3.8 seconds and has no part in ending the meal, which is
    // up to the steps above.
    if (eater) {
        auto* breath = engine::Sequence::create(
            engine::ScaleTo::create(FRIEND_BREATH_SECONDS, 0.98f),
            engine::ScaleTo::create(FRIEND_BREATH_SECONDS, 1.02f), nullptr);
        eater->runAction(
            engine::Sequence::create(engine::Repeat::create(breath, FRIEND_BREATHS),
                                     engine::ScaleTo::create(FRIEND_BREATH_SECONDS, 1.0f),
                                     engine::FadeOut::create(FRIEND_FADE_SECONDS), nullptr));
    }
    // The actions started above first step on a later frame, so finishMeal finds this flag already
    // set.
    _eating = true;
}

void FriendEatingLayer::onSkipClick(engine::Ref* sender) {
    (void)sender;
    if (!_eating)
        return;
    _skipped = true;
    // Stopping mogu's sequence also drops the finishMeal call waiting in it, so this method makes
    // that call itself.
    for (const char* name : {MOGU_SPRITE_NAME, FRIEND_SPRITE_NAME}) {
        if (engine::Node* node = getChildByName(name)) {
            node->stopAllActions();
            node->runAction(engine::FadeOut::create(SKIP_FADE_SECONDS));
        }
    }
    // A meal running on the layer's own clock stops too.
    stopAllActions();
    // Has to follow stopAllActions: the result starts its closing sequence on this layer, and
    // stopping that would leave the screen open.
    finishMeal();
}

void FriendEatingLayer::finishMeal() {
    if (!_plot)
        return;
    // The roll comes before onFoodAte, so nothing that call changes on the plot can affect which
    // friend is rolled for.
    becomeFriend(_plot->getTag(), _plot->getCatId(), _foodId);
    _plot->onFoodAte(_foodId);
}

void FriendEatingLayer::becomeFriend(int plotIndex, int catId, int foodId) {
    if (!_eating)
        return;
    _eating = false;
    kz::GameData* data = kz::GameData::getInstance();
    engine::ValueMap food = data->getItemData(foodId);
    engine::ValueMap cat = data->getCatData(catId);
    if (food.empty() || cat.empty()) {
        engine::log("FriendEatingLayer: no record for food %d or cat %d", foodId, catId);
        closeWithoutResult();
        return;
    }
    const int extraFriend = kz::UserData::getInstance()->getExtraFriend(plotIndex);
    // A non-zero extra friend takes precedence over the cat's own friend, and also switches the
    // catch chance below to the event percentage.
    const int friendId = extraFriend != 0 ? extraFriend : KZMapAt(cat, "friend_id").asInt();
    engine::ValueMap friendRecord = data->getFriendData(friendId);
    if (friendRecord.empty()) {
        engine::log("FriendEatingLayer: no record for friend %d", friendId);
        closeWithoutResult();
        return;
    }
    const int beFriend = KZMapAt(food, "be_friend_percentage").asInt();
    const int catchPercentage = extraFriend != 0
                                    ? data->getEventFriendCatchPercentage()
                                    : KZMapAt(friendRecord, "catch_percentage").asInt();
    const bool success = isCaught(engine::Random::uniformInt(1, 100), beFriend, catchPercentage);
    // Stored before the pop-up appears, so the new friend does not depend on the result screen
    // running to its end.
    if (success)
        kz::UserData::getInstance()->addFriend(friendId);
    onBeFriend(getTag(), friendId, success);
}

// With rolls from 1 to 100 the sum is the chance in percent: 20 + 30 lets rolls 1 to 50 succeed, 0
// never succeeds, and 100 or more always does.
bool FriendEatingLayer::isCaught(int roll, int beFriendPercentage, int catchPercentage) {
    return roll <= beFriendPercentage + catchPercentage;
}

void FriendEatingLayer::onBeFriend(int tag, int friendId, bool becameFriend) {
    (void)tag;
    if (engine::Node* skip = getChildByName(SKIP_BUTTON_NAME)) {
        // After a short meal the delayed Show may still be pending; stopping it keeps the button
        // from coming back over the result.
        skip->stopAllActions();
        skip->setVisible(false);
    }
    if (kz::GameData::getInstance()->getFriendData(friendId).empty())
        return;
    // Without a pop-up the sound, the wait and the closing still follow, so the garden gets its
    // answer.
    if (BecomeFriendFailureLayer* popup = loadResultPopup(becameFriend)) {
        popup->setFriendId(friendId);
        popup->setOpacity(0);
        addChild(popup);
        popup->runAction(engine::FadeIn::create(RESULT_FADE_SECONDS));
    }
    kz::Audio::getInstance()->playEffect(becameFriend ? "friend_ok.mp3" : "friend_no.mp3");
    const float wait = _skipped ? RESULT_WAIT_SKIPPED_SECONDS : RESULT_WAIT_SECONDS;
    // The garden is told after the fade but before RemoveSelf, while the layer is still in the
    // scene.
    runAction(engine::Sequence::create(engine::DelayTime::create(wait),
                                       engine::FadeOut::create(RESULT_FADE_SECONDS),
                                       engine::CallFunc::create([this, friendId, becameFriend]() {
                                           if (_closeCallback)
                                               _closeCallback(friendId, becameFriend);
                                       }),
                                       engine::RemoveSelf::create(), nullptr));
}

// The plot gets its onFoodAte on each path here: showFriend calls it just before, and finishMeal
// calls it once becomeFriend returns.
void FriendEatingLayer::closeWithoutResult() {
    // Nothing was decided, so there is nothing to report to the garden.
    if (engine::Node* skip = getChildByName(SKIP_BUTTON_NAME))
        skip->setVisible(false);
    runAction(engine::Sequence::create(engine::FadeOut::create(RESULT_FADE_SECONDS),
                                       engine::RemoveSelf::create(), nullptr));
}
