/*
 * Attaches a pop-up at the shared z-order, ignoring null arguments.
 */
#include "common/Popup.h"

#include "engine/core/Node.h"

void showPopup(engine::Node* parent, engine::Node* popup) {
    if (parent && popup)
        parent->addChild(popup, POPUP_Z_ORDER);
}
