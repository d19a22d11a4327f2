/*
 * Makes nodes from descriptions by type and writes the described properties onto them.
 * createNodeWithOptions looks for the type in the plain table, then among the widget types, and
 * passes the new node to setPropsWithOptions. That method also works on an existing node, which is
 * how DocumentLoader lays a ProjectNode's placement over an embedded root. For that reason the
 * common members, cascadeOpacity apart, leave the node as it is when they are absent.
 */
#include "engine/documents/NodeReader.h"

#include "engine/base/Log.h"
#include "engine/core/Layer.h"
#include "engine/core/Node.h"
#include "engine/draw/Sprite.h"
#include "engine/ui/Widget.h"

#include "WidgetSupport.h"

namespace engine {

namespace {

// Pairs a document type with the function that makes its node.
struct PlainKind {
    const char* type;
    Node* (*create)();
};

// A type added here is at once known to both isKnownType and createNodeOfType, since both search
// this table.
const PlainKind PLAIN_KINDS[] = {
    {"Node", [] { return Node::create(); }},
    {"Layer", [] { return static_cast<Node*>(Layer::create()); }},
    {"LayerColor", [] { return static_cast<Node*>(LayerColor::create()); }},
    {"Sprite", [] { return static_cast<Node*>(Sprite::create()); }},
};

// The match is exact and case-sensitive. The result points into the static table, so it stays
// valid.
const PlainKind* findPlainKind(const std::string& type) {
    for (const PlainKind& kind : PLAIN_KINDS) {
        if (type == kind.type) {
            return &kind;
        }
    }
    return nullptr;
}

// When both members are present, "texture" wins and "frame" is not read.
void applySpriteProperties(Sprite* sprite, const DocumentNode& options) {
    if (options.has("texture")) {
        sprite->setTexture(options.getString("texture"));
    } else if (options.has("frame")) {
        sprite->setSpriteFrame(options.getString("frame"));
    }
    if (options.has("flipX")) {
        sprite->setFlippedX(options.getBool("flipX"));
    }
    if (options.has("flipY")) {
        sprite->setFlippedY(options.getBool("flipY"));
    }
}

// Accepts one number for both axes or an array with one per axis: 2 scales both by 2, and [2, 3]
// scales x by 2 and y by 3. An array without two leading numbers keeps the current scales.
void applyScale(Node* node, const DocumentNode& options) {
    const Value& scale = options.get("scale");
    if (scale.getType() == Value::Type::VECTOR) {
        Vec2 xy = options.getVec2("scale", Vec2(node->getScaleX(), node->getScaleY()));
        node->setScale(xy.x, xy.y);
    } else if (!scale.isNull()) {
        node->setScale(options.getFloat("scale", node->getScale()));
    }
}

// The name and callback members; an unnamed node with a callback carries its name.
void applyNameAndCallback(Node* node, const DocumentNode& options) {
    const ValueMap* callback = nullptr;
    std::string callbackName, callbackType;
    if (options.getObject("callback", &callback)) {
        DocumentNode description(*callback, options.getDocumentPath());
        callbackName = description.getString("name");
        callbackType = description.getString("type");
    }
    // The document's own name has priority over the callback's, even when both are given.
    if (options.has("name")) {
        node->setName(options.getName());
    } else if (!callbackName.empty()) {
        node->setName(callbackName);
    }
    // Only records the callback on the widget. The type is stored as written; DocumentLoader
    // checks it and attaches the listener separately.
    if (auto* widget = dynamic_cast<ui::Widget*>(node); widget && !callbackName.empty()) {
        widget->setCallbackName(callbackName);
        widget->setCallbackType(callbackType);
    }
}

// Current values serve as fallbacks, so a member of the wrong type generally leaves its property
// unchanged.
void applyCommonProperties(Node* node, const DocumentNode& options) {
    applyNameAndCallback(node, options);
    if (options.has("tag")) {
        node->setTag(options.getInt("tag", node->getTag()));
    }
    if (options.has("size")) {
        node->setContentSize(options.getSize("size", node->getContentSize()));
    }
    if (options.has("anchor")) {
        node->setAnchorPoint(options.getVec2("anchor", node->getAnchorPoint()));
    }
    if (options.has("position")) {
        node->setPosition(options.getVec2("position", node->getPosition()));
    }
    applyScale(node, options);
    if (options.has("rotation")) {
        node->setRotation(options.getFloat("rotation", node->getRotation()));
    }
    if (options.has("visible")) {
        node->setVisible(options.getBool("visible", node->isVisible()));
    }
    if (options.has("zOrder")) {
        node->setLocalZOrder(options.getInt("zOrder", node->getLocalZOrder()));
    }
    // Written even when the member is absent, with true as the default, unlike the members around
    // it.
    node->setCascadeOpacityEnabled(options.getBool("cascadeOpacity", true));
    if (options.has("cascadeColor")) {
        node->setCascadeColorEnabled(
            options.getBool("cascadeColor", node->isCascadeColorEnabled()));
    }
    if (options.has("color")) {
        node->setColor(options.getColor("color", node->getColor()));
    }
    if (options.has("opacity")) {
        int opacity = options.getInt("opacity", node->getOpacity());
        // Limits the value before the cast, which would otherwise wrap: 300 would turn into 44
        // instead of 255.
        node->setOpacity(static_cast<uint8_t>(opacity < 0 ? 0 : opacity > 255 ? 255 : opacity));
    }
    if (options.has("custom")) {
        setCustomProperty(node, options.getString("custom"));
    }
}

}  // namespace

// The result is null only for an unknown type or when the type's create function gives none.
Node* NodeReader::createNodeWithOptions(const DocumentNode& options) {
    std::string type = options.getType();
    Node* node = createNodeOfType(type);
    if (!node) {
        log("DocumentLoader: \"%s\": unknown node type \"%s\"", options.getDocumentPath().c_str(),
            type.c_str());
        return nullptr;
    }
    setPropsWithOptions(node, options);
    return node;
}

// A null node is ignored. The node's actual class decides which specific members are read, not the
// "type" member, so a ProjectNode description can set sprite members on an embedded root that is a
// sprite.
void NodeReader::setPropsWithOptions(Node* node, const DocumentNode& options) {
    if (!node) {
        return;
    }
    // The kind's own members first: a picture or a text sets a content size that the
    // document's "size" may then replace.
    if (auto* sprite = dynamic_cast<Sprite*>(node)) {
        applySpriteProperties(sprite, options);
    }
    documents::applyWidgetProperties(node, options);
    applyCommonProperties(node, options);
}

// Lets DocumentLoader reject a type before it asks for a node; it must accept the same types as
// createNodeOfType.
bool NodeReader::isKnownType(const std::string& type) {
    return findPlainKind(type) || documents::isWidgetType(type);
}

Node* NodeReader::createNodeOfType(const std::string& type) {
    if (const PlainKind* kind = findPlainKind(type)) {
        return kind->create();
    }
    return documents::createWidgetOfType(type);
}

// The object is autoreleased, so a caller that wants to keep it must have it retained, for example
// by attaching it to a node.
DocumentExtension* DocumentExtension::create(const std::string& customProperty) {
    auto* extension = new DocumentExtension();
    extension->_customProperty = customProperty;
    extension->autorelease();
    return extension;
}

// Reads from the same places that setCustomProperty writes to. An empty result can mean a null
// node, no property, or an empty one.
std::string getCustomProperty(const Node* node) {
    if (!node) {
        return std::string();
    }
    if (auto* widget = dynamic_cast<const ui::Widget*>(node)) {
        return widget->getCustomProperty();
    }
    if (auto* extension = dynamic_cast<const DocumentExtension*>(node->getUserObject())) {
        return extension->getCustomProperty();
    }
    return std::string();
}

void setCustomProperty(Node* node, const std::string& text) {
    if (!node) {
        return;
    }
    // Widgets store the text themselves. On other nodes it lives in the user object, so giving
    // such a node a different user object later drops the property.
    if (auto* widget = dynamic_cast<ui::Widget*>(node)) {
        widget->setCustomProperty(text);
    } else if (auto* extension = dynamic_cast<DocumentExtension*>(node->getUserObject())) {
        // Updates the extension in place, so repeated calls do not create new objects.
        extension->setCustomProperty(text);
    } else {
        node->setUserObject(DocumentExtension::create(text));
    }
}

}  // namespace engine
