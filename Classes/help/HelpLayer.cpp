/*
 * Runs a tutorial of pictures that slide sideways, one page at a time. onEnter() prepares the
 * buttons, shows page 1 and adds swipes that call the same next() and previous() as the arrows.
 * Both go through showStep(), which swaps the pictures, moves _currentPage and ignores requests
 * while _sliding is set. The page count, the picture names and the close button's rule are
 * virtual, so a subclass can reuse the paging. close() records the tutorial as done and runs the
 * callback the first time.
 */
#include "help/HelpLayer.h"

#include <cstdio>

#include "engine/actions/Actions.h"
#include "engine/core/Director.h"
#include "engine/draw/Sprite.h"

#include "common/CallbackTable.h"
#include "common/Display.h"
#include "common/Pager.h"
#include "common/ScreenFlow.h"
#include "help/HelpLayerReader.h"
#include "kz/Audio.h"
#include "kz/UserData.h"

namespace {

constexpr int GARDEN_STEPS = 9;
constexpr const char* GARDEN_PAGE_FORMAT = "help/garden/help%d.png";

}  // namespace

HelpLayer* HelpLayer::load() {
    return ScreenFlow::load<HelpLayer, HelpLayerReader>(DOCUMENT);
}

void HelpLayer::onEnter() {
    TouchLayer::onEnter();
    if (engine::Node* closeButton = getChildByName(CLOSE_BUTTON))
        Display::adjustPosition(closeButton, true, 0);
    // Pages are added at order 0 after the buttons, so without the higher order they would cover
    // them.
    for (const char* name : {CLOSE_BUTTON, NEXT_BUTTON, PREVIOUS_BUTTON}) {
        if (engine::Node* button = getChildByName(name))
            button->setLocalZOrder(BUTTON_Z_ORDER);
    }
    // The button is hidden before showStep(), so that a tutorial of a single page could still show
    // it again.
    checkCloseButton();
    _currentPage = 1;
    showStep(1);
    updateArrowButtons();

    Pager::addSwipes(
        this, [this] { next(nullptr); }, [this] { previous(nullptr); }, GESTURE_Z_ORDER);
}

std::function<void(engine::Ref*)> HelpLayer::onLocateClickCallback(
    const std::string& callbackName) {
    using Handler = void (HelpLayer::*)(engine::Ref*);
    // close() is virtual, so its entry also reaches a subclass's override.
    static const std::pair<const char*, Handler> CALLBACKS[] = {
        {"close", &HelpLayer::close},
        {"next", &HelpLayer::next},
        {"previous", &HelpLayer::previous},
    };
    return findCallback(this, CALLBACKS, callbackName);
}

void HelpLayer::checkCloseButton() {
    if (!kz::UserData::getInstance()->hasTutorialDone())
        setButtonVisible(CLOSE_BUTTON, false);
}

int HelpLayer::getNumberOfSteps() {
    return GARDEN_STEPS;
}

std::string HelpLayer::getHelpFileName(int page) {
    char name[64];
    snprintf(name, sizeof(name), GARDEN_PAGE_FORMAT, page);
    return name;
}

// Asking for the page already showing sets its picture in place, as onEnter() does; another page
// slides in.
void HelpLayer::showStep(int page) {
    if (_sliding)
        return;
    engine::Director* director = engine::Director::getInstance();
    engine::Vec2 origin = director->getVisibleOrigin();
    engine::Size visible = director->getVisibleSize();
    float lineY = origin.y + visible.height / 2 + PAGE_RAISE;
    engine::Vec2 centre(origin.x + visible.width / 2, lineY);

    auto* current = getChildByName<engine::Sprite*>(CURRENT_PAGE);
    if (!current) {
        current = engine::Sprite::create();
        current->setPosition(centre);
        addChild(current, 0, CURRENT_PAGE);
    }

    if (page == _currentPage) {
        current->setTexture(getHelpFileName(page));
    } else {
        kz::Audio::getInstance()->playEffect("decision.mp3");
        _sliding = true;
        bool forward = page > _currentPage;
        // Both outside points lie one visible width from the centre, so the two pictures move at
        // the same speed and stay side by side: 640 points take 640 / 2000 = 0.32 seconds.
        float rightOutside = origin.x + 1.5f * visible.width;
        float leftOutside = origin.x - 0.5f * visible.width;
        float duration = visible.width / SLIDE_SPEED;

        engine::Sprite* incoming = engine::Sprite::create(getHelpFileName(page));
        // A missing picture becomes an empty sprite, so the slide still ends and clears _sliding.
        if (!incoming)
            incoming = engine::Sprite::create();
        incoming->setPosition(forward ? rightOutside : leftOutside, lineY);
        addChild(incoming);

        // The outgoing picture gives up its name, so that only the arriving one answers it.
        current->setName("");
        current->runAction(engine::Sequence::create(
            engine::MoveTo::create(duration,
                                   engine::Vec2(forward ? leftOutside : rightOutside, lineY)),
            engine::RemoveSelf::create(), nullptr));
        incoming->runAction(engine::Sequence::create(engine::MoveTo::create(duration, centre),
                                                     engine::CallFunc::create([this, incoming]() {
                                                         // From here on the next showStep() finds the arrived
                                                         // picture by this name and slides it out.
                                                         incoming->setName(CURRENT_PAGE);
                                                         _sliding = false;
                                                     }),
                                                     nullptr));
        _currentPage = page;
    }

    // Reaching the last page brings back the button that checkCloseButton() hid.
    if (page == getNumberOfSteps()) {
        engine::Node* closeButton = getChildByName(CLOSE_BUTTON);
        if (closeButton && !closeButton->isVisible())
            closeButton->setVisible(true);
    }
}

void HelpLayer::next(engine::Ref* sender) {
    (void)sender;
    // A swipe can ask for more on the last page too, and must then do nothing.
    if (_currentPage >= getNumberOfSteps())
        return;
    // During a slide showStep() leaves _currentPage alone, so the arrows stay as they were.
    showStep(_currentPage + 1);
    updateArrowButtons();
}

void HelpLayer::previous(engine::Ref* sender) {
    (void)sender;
    if (_currentPage <= 1)
        return;
    showStep(_currentPage - 1);
    updateArrowButtons();
}

void HelpLayer::updateArrowButtons() {
    // Steps count from 1, pages from 0.
    Pager::showArrowsAtEnds(getChildByName(NEXT_BUTTON), getChildByName(PREVIOUS_BUTTON),
                            _currentPage - 1, getNumberOfSteps());
}

void HelpLayer::close(engine::Ref* sender) {
    (void)sender;
    kz::Audio::getInstance()->playEffect("return.mp3");
    kz::UserData* user = kz::UserData::getInstance();
    if (!user->hasTutorialDone()) {
        user->setTutorialDone();
        // The copy stays valid even if the callback calls setCallback().
        std::function<void()> callback = _callback;
        if (callback)
            callback();
    }
    removeFromParent();
}

void HelpLayer::setButtonVisible(const std::string& name, bool visible) {
    if (engine::Node* button = getChildByName(name))
        button->setVisible(visible);
}
