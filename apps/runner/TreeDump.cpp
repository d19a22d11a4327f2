/*
 * Writes a node and its descendants as nested, indented JSON. dumpTree makes the buffer and the
 * writer, then writeNode calls itself for each child with that same writer, so every object and
 * array it starts must be ended before it returns. nodeText decides by the node's type whether a
 * "text" entry appears, and can also be called on its own.
 */
#include "TreeDump.h"

#include "engine/core/Node.h"
#include "engine/draw/Label.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextField.h"

#include "JsonOut.h"

namespace runner {

using engine::Node;

namespace {

// Must be called inside an open object, since it writes a key and then a two-number array as its
// value.
void writePair(JsonWriter& writer, const char* key, float a, float b) {
    writer.Key(key);
    writer.StartArray();
    writeRounded(writer, a);
    writeRounded(writer, b);
    writer.EndArray();
}

// The node must not be null; dumpTree checks the root before calling.
void writeNode(JsonWriter& writer, const Node* node) {
    writer.StartObject();
    writer.Key("class");
    writeString(writer, node->getClassName());
    writer.Key("name");
    writeString(writer, node->getName());
    writer.Key("tag");
    writer.Int(node->getTag());
    writer.Key("visible");
    writer.Bool(node->isVisible());
    writePair(writer, "position", node->getPosition().x, node->getPosition().y);
    // "position" taken through the parent into the world.
    const Node* parent = node->getParent();
    // A position is expressed in the parent's space, so the parent converts it, not the node.
    // Under an unscaled, unrotated parent whose origin is at (100, 50), a child at (10, 5) gives
    // (110, 55). Without a parent the position is used as it is.
    engine::Vec2 world =
        parent ? parent->convertToWorldSpace(node->getPosition()) : node->getPosition();
    writePair(writer, "world", world.x, world.y);
    writePair(writer, "size", node->getContentSize().width, node->getContentSize().height);
    writer.Key("opacity");
    writer.Int(node->getOpacity());
    std::string text;
    // The entry depends on the type and not on the content, so an empty label still gets "text":
    // "".
    if (nodeText(node, &text)) {
        writer.Key("text");
        writeString(writer, text);
    }
    writer.Key("children");
    writer.StartArray();
    for (const Node* child : node->getChildrenInDrawOrder())
        writeNode(writer, child);
    writer.EndArray();
    writer.EndObject();
}

}  // namespace

// The casts also accept derived classes, and the first match wins. When none matches, the result
// is false and *text is left untouched.
bool nodeText(const Node* node, std::string* text) {
    if (auto label = dynamic_cast<const engine::Label*>(node)) {
        *text = label->getString();
        return true;
    }
    if (auto widget = dynamic_cast<const engine::ui::Text*>(node)) {
        *text = widget->getString();
        return true;
    }
    if (auto button = dynamic_cast<const engine::ui::Button*>(node)) {
        *text = button->getTitleText();
        return true;
    }
    if (auto field = dynamic_cast<const engine::ui::TextField*>(node)) {
        *text = field->getString();
        return true;
    }
    return false;
}

std::string dumpTree(const Node* root) {
    rapidjson::StringBuffer buffer;
    JsonWriter writer(buffer);
    writer.SetIndent(' ', 1);
    if (root) {
        writeNode(writer, root);
    } else {
        // A null root still gives a valid document, the single word null.
        writer.Null();
    }
    return std::string(buffer.GetString(), buffer.GetSize()) + "\n";
}

}  // namespace runner
