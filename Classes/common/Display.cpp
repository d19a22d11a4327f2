/*
 * Finds the middle of the visible area and shifts nodes on short screens; as the screen test here
 * returns false, adjustPosition leaves every node where it is.
 */
#include "common/Display.h"

#include "engine/core/Director.h"
#include "engine/core/Node.h"

engine::Vec2 Display::getCenter() {
    engine::Director* director = engine::Director::getInstance();
    engine::Size visible = director->getVisibleSize();
    // The visible area need not start at 0,0: origin (0, 60) with size 640 x 960 gives (320, 540).
    return director->getVisibleOrigin() + engine::Vec2(visible.width / 2, visible.height / 2);
}

bool Display::isiOS3p5Inch() {
    return false;
}

void Display::adjustPosition(engine::Node* node, bool up, float dy) {
    if (!node || !isiOS3p5Inch())
        return;
    float distance = dy == 0 ? DEFAULT_ADJUSTMENT : dy;
    node->setPositionY(node->getPositionY() + (up ? distance : -distance));
}
