/*
 * Shows a message on a dimmed panel with one button that closes it. The label is made in init(),
 * so inittxt() may be called only after that has succeeded.
 */
#include "zeb/ZebLayer3.h"

#include "engine/draw/Label.h"
#include "engine/ui/Menu.h"

#include "zeb/ZebLayerParts.h"

bool ZebLayer3::init() {
    if (!engine::Layer::init())
        return false;
    engine::LayerColor* panel = zeb::addDimmedPanel(this);
    zeb::addCentredPicture(panel, "Zeb/menu.png");
    _title = zeb::addLabel(panel, "", TITLE_SIZE, engine::Vec2(0, 80), TITLE_LABEL);
    engine::Menu* menu = zeb::addMenu(panel);
    zeb::addButton(menu, "Zeb/yes.png", engine::Vec2(0, -150), OK_BUTTON, 1,
                   [this](engine::Ref*) { removeFromParent(); });
    return true;
}

void ZebLayer3::inittxt(const char* text, int size) {
    // A null text shows as an empty title.
    _title->setString(text ? text : "");
    _title->setFontSize(static_cast<float>(size));
}
