/*
 * Shows a notice picture on a dimmed panel that blocks the touches beneath it, with one button
 * that removes the whole pop-up.
 */
#include "zeb/ZebLayer2.h"

#include "engine/ui/Menu.h"

#include "zeb/ZebLayerParts.h"

bool ZebLayer2::init() {
    if (!engine::Layer::init())
        return false;
    engine::LayerColor* panel = zeb::addDimmedPanel(this);
    zeb::addCentredPicture(panel, "Zeb/xinguantip.png");
    engine::Menu* menu = zeb::addMenu(panel);
    zeb::addButton(menu, "Zeb/xbtn.png", engine::Vec2(283, 342), CLOSE_BUTTON, 1,
                   [this](engine::Ref*) { removeFromParent(); });
    return true;
}
