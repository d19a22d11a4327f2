#pragma once

#include <string>

namespace engine {

class Node;

namespace ui {

class Widget;

// Sizes and places every widget below `root` that carries a LayoutParameter, against its
// parent's content size, parents before their children (so a stretched panel's children
// follow its new size). The root itself is left as it is: give it its size first.
void doLayout(Node* root);

class Helper {
public:
    static void doLayout(Node* root) { ui::doLayout(root); }
    // The first widget below root (depth first, in child order) with that name or tag.
    static Widget* seekWidgetByName(Node* root, const std::string& name);
    static Widget* seekWidgetByTag(Node* root, int tag);
};

}  // namespace ui
}  // namespace engine
