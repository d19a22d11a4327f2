#pragma once

#include <string>

#include "engine/base/Ref.h"
#include "engine/documents/DocumentNode.h"

namespace engine {

class Node;

// Makes the nodes of screen documents. The base reader makes a node of the description's
// "type"; a game class's reader overrides createNodeWithOptions to call the class's
// create() and then setPropsWithOptions, so that the document's properties are applied
// after the class's init and win over it. The loader builds the children afterwards.
class NodeReader {
public:
    virtual ~NodeReader() = default;

    // A new autoreleased node with the description's properties applied; null (one log
    // line) for an unknown type.
    virtual Node* createNodeWithOptions(const DocumentNode& options);

    // Applies what the description holds: the type's own members for the kind of node it
    // is (texture, text, percent, ...), then the common ones (name, tag, position, size,
    // anchor, scale, rotation, visible, opacity, color, zOrder, cascadeOpacity, custom).
    // Absent members leave the node as it is, except cascading opacity (on unless the
    // document says false) and the name of an unnamed widget with a callback (the
    // callback's name).
    virtual void setPropsWithOptions(Node* node, const DocumentNode& options);
    void applyNodeProperties(Node* node, const DocumentNode& options) {
        setPropsWithOptions(node, options);
    }

    // The node types the base reader makes.
    static bool isKnownType(const std::string& type);
    // An empty node of the type (autoreleased), or null for an unknown type (no log line).
    static Node* createNodeOfType(const std::string& type);
};

// The free text the document gave a node that is not a widget (widgets keep their own).
class DocumentExtension : public Ref {
public:
    static DocumentExtension* create(const std::string& customProperty);
    const std::string& getCustomProperty() const { return _customProperty; }
    void setCustomProperty(const std::string& text) { _customProperty = text; }

private:
    DocumentExtension() = default;
    std::string _customProperty;
};

// A node's "custom" text from its document; empty when it has none.
std::string getCustomProperty(const Node* node);
// Sets it the way the loader does: on a widget its own property, else a DocumentExtension
// as the node's user object.
void setCustomProperty(Node* node, const std::string& text);

}  // namespace engine
