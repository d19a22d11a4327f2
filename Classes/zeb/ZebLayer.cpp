/*
 * Asks a yes-or-no question about an offer's video and acts on the answer. inittxt() must follow a
 * successful init(), which makes the title label it writes to. A yes reads the offer's cool-down
 * from Zebmanager: when none is left the key is handed to the manager, otherwise a ZebLayer3 shows
 * the time to wait. Either answer closes the pop-up.
 */
#include "zeb/ZebLayer.h"

#include <cstdio>

#include "engine/core/Layer.h"
#include "engine/draw/Label.h"
#include "engine/ui/Menu.h"

#include "kz/Localization.h"
#include "zeb/ZebLayer3.h"
#include "zeb/ZebLayerParts.h"
#include "zeb/Zebmanager.h"

bool ZebLayer::init() {
    if (!engine::Layer::init())
        return false;
    engine::LayerColor* panel = zeb::addDimmedPanel(this);
    zeb::addCentredPicture(panel, "Zeb/menu.png");
    engine::Menu* menu = zeb::addMenu(panel);
    zeb::addButton(menu, "Zeb/yes.png", engine::Vec2(-100, -150), YES_BUTTON, 1,
                   [this](engine::Ref* sender) { onYes(sender); });
    zeb::addButton(menu, "Zeb/no.png", engine::Vec2(100, -150), NO_BUTTON, 2,
                   [this](engine::Ref* sender) { onNo(sender); });
    _title = zeb::addLabel(panel, "", WAIT_TEXT_SIZE, engine::Vec2(0, 80), TITLE_LABEL);
    zeb::addLabel(panel, Localization::getScreenText(Localization::ScreenText::VIDEO_NOTE),
                  NOTE_SIZE, engine::Vec2(0, -80), "NoteLabel");
    return true;
}

void ZebLayer::inittxt(const char* text, const char* key, int size) {
    _title->setString(text ? text : "");
    _title->setFontSize(static_cast<float>(size));
    // An empty key stands in for null, from which a std::string must not be assigned.
    _key = key ? key : "";
}

std::string ZebLayer::waitText(int remainingSeconds) {
    char buffer[128];
    // 125 seconds give 2 minutes and 5 seconds; neither number is padded with zeros.
    std::snprintf(buffer, sizeof(buffer), "稍等片刻\n%d分%d秒后可以观看视频", remainingSeconds / 60,
                  remainingSeconds % 60);
    return buffer;
}

void ZebLayer::onYes(engine::Ref* sender) {
    (void)sender;
    Zebmanager* manager = Zebmanager::getInstance();
    int remaining = manager->getCD(_key.c_str());
    if (remaining < 1) {
        manager->ZebManagerCallJni(_key.c_str(), true);
    } else if (engine::Node* parent = getParent()) {
        // Goes to the parent, since this pop-up is removed below and would take a child with it.
        ZebLayer3* wait = ZebLayer3::create();
        wait->inittxt(waitText(remaining).c_str(), static_cast<int>(WAIT_TEXT_SIZE));
        parent->addChild(wait, WAIT_Z_ORDER);
    }
    removeFromParent();
}

void ZebLayer::onNo(engine::Ref* sender) {
    (void)sender;
    removeFromParent();
}
