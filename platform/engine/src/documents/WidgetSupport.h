#pragma once

#include <string>

#include "engine/documents/DocumentNode.h"

namespace engine {

class Node;

namespace documents {

// The document types that make UI widgets ("Button", "Panel", ...).
bool isWidgetType(const std::string& type);
// An empty autoreleased widget of the type, or null when the type is not a widget's.
Node* createWidgetOfType(const std::string& type);
// The widget members of the description (touch flags, layout parameters, and the members of
// the node's own widget kind); nothing for a node that is not a widget.
void applyWidgetProperties(Node* node, const DocumentNode& options);
// Shows a picture by file or frame name on a widget that shows one (a timeline's frame key).
void showWidgetFrame(Node* node, const std::string& name);

}  // namespace documents
}  // namespace engine
