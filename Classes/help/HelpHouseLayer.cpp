/*
 * Turns the paged help into the house's tutorial by replacing the page count, the picture names
 * and the done flag that HelpLayer's paging and closing rely on.
 */
#include "help/HelpHouseLayer.h"

#include <cstdio>

#include "common/ScreenFlow.h"
#include "help/HelpHouseLayerReader.h"
#include "kz/Audio.h"
#include "kz/UserData.h"

namespace {

constexpr int HOUSE_STEPS = 5;
constexpr const char* HOUSE_PAGE_FORMAT = "help/house/help%d.png";

}  // namespace

// Hides HelpLayer::load(), which would build the garden's layer from its own document.
HelpHouseLayer* HelpHouseLayer::load() {
    return ScreenFlow::load<HelpHouseLayer, HelpHouseLayerReader>(DOCUMENT);
}

// HelpLayer::onEnter() calls this before showStep(), which shows the button again on page 5.
void HelpHouseLayer::checkCloseButton() {
    if (!kz::UserData::getInstance()->hasHouseTutorialDone())
        setButtonVisible(CLOSE_BUTTON, false);
}

int HelpHouseLayer::getNumberOfSteps() {
    return HOUSE_STEPS;
}

std::string HelpHouseLayer::getHelpFileName(int page) {
    char name[64];
    // Page 3 gives help/house/help3.png.
    snprintf(name, sizeof(name), HOUSE_PAGE_FORMAT, page);
    return name;
}

void HelpHouseLayer::close(engine::Ref* sender) {
    (void)sender;
    kz::Audio::getInstance()->playEffect("return.mp3");
    kz::UserData* user = kz::UserData::getInstance();
    if (!user->hasHouseTutorialDone())
        user->setHouseTutorialDone();
    removeFromParent();
}
