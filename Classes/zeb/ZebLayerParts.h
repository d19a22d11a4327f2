#pragma once

#include <functional>
#include <string>

#include "engine/base/Geometry.h"

namespace engine {
class Label;
class LayerColor;
class Menu;
class MenuItemImage;
class MenuItemSprite;
class Node;
class Ref;
}  // namespace engine

// The pieces the rewarded-video pop-ups share.
namespace zeb {

constexpr int PANEL_Z_ORDER = 1;
constexpr int MENU_Z_ORDER = 3;
constexpr int LABEL_Z_ORDER = 99;
constexpr float BUTTON_SCALE = 0.7f;
constexpr float OFFER_BUTTON_PRESSED_SCALE = 1.1f;
constexpr const char* PANEL_NAME = "ZebPanel";
constexpr const char* MENU_NAME = "ZebMenu";

// A black panel of the visible size at opacity 80, added to `owner`, with a listener that
// takes and swallows every touch; the pop-up's other parts go into it.
engine::LayerColor* addDimmedPanel(engine::Node* owner);
// A centred picture in the panel.
void addCentredPicture(engine::Node* panel, const std::string& file);
// A menu of picture buttons at z-order 3, its items placed in the panel's space.
engine::Menu* addMenu(engine::Node* panel);
// A picture button at `offset` from the visible centre, scaled 0.7; null when the picture is
// missing. Name and tag let scripts reach it.
engine::MenuItemImage* addButton(engine::Menu* menu, const std::string& file,
                                 const engine::Vec2& offset, const std::string& name, int tag,
                                 const std::function<void(engine::Ref*)>& callback);
// A picture button of the screens that offer a video: the picture grows to 1.1 while
// pressed; null when the picture is missing.
engine::MenuItemSprite* createOfferButton(const std::string& file,
                                          const std::function<void(engine::Ref*)>& callback);
// A black label in the system font at `offset` from the visible centre, at z-order 99.
engine::Label* addLabel(engine::Node* panel, const std::string& text, float size,
                        const engine::Vec2& offset, const std::string& name);

}  // namespace zeb
