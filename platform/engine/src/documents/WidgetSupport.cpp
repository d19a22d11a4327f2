#include "WidgetSupport.h"

#include "engine/Node.h"
#include "engine/ui/Widget.h"

namespace engine {
namespace documents {

bool isWidgetType(const std::string& type) { return type == "Widget"; }

Node* createWidgetOfType(const std::string& type) {
    if (type == "Widget") return ui::Widget::create();
    return nullptr;
}

void applyWidgetProperties(Node* node, const DocumentNode& options) {
    auto* widget = dynamic_cast<ui::Widget*>(node);
    if (!widget) return;
    if (options.has("touchEnabled")) widget->setTouchEnabled(options.getBool("touchEnabled"));
    if (options.has("enabled")) widget->setEnabled(options.getBool("enabled", true));
}

void showWidgetFrame(Node* node, const std::string& name) {
    (void)node;
    (void)name;
}

bool addDocumentChild(Node* parent, Node* child) {
    (void)parent;
    (void)child;
    return false;
}

}  // namespace documents
}  // namespace engine
