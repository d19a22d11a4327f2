/*
 * Builds the common parts of the video pop-ups. A pop-up first calls addDimmedPanel(), then puts
 * its picture, menu and labels into the returned panel, and adds buttons to the menu. Pictures,
 * buttons and labels are placed from the visible centre, so a layout is given as offsets.
 * createOfferButton() stands apart: it returns a button that the caller must place and add.
 */
#include "zeb/ZebLayerParts.h"

#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/EventListener.h"
#include "engine/core/Layer.h"
#include "engine/draw/Label.h"
#include "engine/draw/Sprite.h"
#include "engine/ui/Menu.h"

#include "common/Display.h"

namespace zeb {

namespace {

constexpr uint8_t PANEL_OPACITY = 80;

}  // namespace

engine::LayerColor* addDimmedPanel(engine::Node* owner) {
    engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    engine::LayerColor* panel = engine::LayerColor::create(engine::Color4B(0, 0, 0, PANEL_OPACITY),
                                                           visible.width, visible.height);
    panel->setPosition(engine::Vec2::ZERO);
    panel->setName(PANEL_NAME);
    owner->addChild(panel, PANEL_Z_ORDER);

    auto* listener = engine::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    // Returning true claims the touch, and only a claimed touch is swallowed; with false it would
    // go on to the nodes beneath.
    listener->onTouchBegan = [](engine::Touch*, engine::Event*) { return true; };
    // Scene-graph priority serves nodes drawn on top first, so the menu inside the panel gets its
    // touches before this listener takes them.
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(
        listener, panel);
    return panel;
}

void addCentredPicture(engine::Node* panel, const std::string& file) {
    engine::Sprite* picture = engine::Sprite::create(file);
    if (!picture)
        return;
    picture->setPosition(Display::getCenter());
    panel->addChild(picture);
}

engine::Menu* addMenu(engine::Node* panel) {
    engine::Menu* menu = engine::Menu::create();
    // A zero origin makes item positions count in the panel's space, as addButton() expects.
    menu->setPosition(engine::Vec2::ZERO);
    menu->setName(MENU_NAME);
    panel->addChild(menu, MENU_Z_ORDER);
    return menu;
}

engine::MenuItemImage* addButton(engine::Menu* menu, const std::string& file,
                                 const engine::Vec2& offset, const std::string& name, int tag,
                                 const std::function<void(engine::Ref*)>& callback) {
    // One picture serves for both the normal and the pressed state.
    engine::MenuItemImage* button = engine::MenuItemImage::create(file, file, callback);
    if (!button)
        return nullptr;
    // An offset of (-100, -150) puts the button 100 left of the centre and 150 below it.
    button->setPosition(Display::getCenter() + offset);
    button->setScale(BUTTON_SCALE);
    button->setName(name);
    button->setTag(tag);
    menu->addChild(button);
    return button;
}

engine::Label* addLabel(engine::Node* panel, const std::string& text, float size,
                        const engine::Vec2& offset, const std::string& name) {
    engine::Label* label =
        engine::Label::createWithSystemFont(text, engine::Label::FALLBACK_FAMILY, size);
    label->setTextColor(engine::Color4B::BLACK);
    label->setAlignment(engine::TextHAlignment::CENTER, engine::TextVAlignment::CENTER);
    label->setPosition(Display::getCenter() + offset);
    label->setName(name);
    panel->addChild(label, LABEL_Z_ORDER);
    return label;
}

engine::MenuItemSprite* createOfferButton(const std::string& file,
                                          const std::function<void(engine::Ref*)>& callback) {
    engine::Sprite* normal = engine::Sprite::create(file);
    // A second sprite is needed because a node can have only one parent, and the item holds both
    // states as children.
    engine::Sprite* pressed = engine::Sprite::create(file);
    if (!normal || !pressed)
        return nullptr;
    pressed->setScale(OFFER_BUTTON_PRESSED_SCALE);
    return engine::MenuItemSprite::create(normal, pressed, callback);
}

}  // namespace zeb
