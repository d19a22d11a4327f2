/*
 * Hands out one lazily created reader, which builds the detail layer and applies the document's
 * properties to it. After purge the pointer is null again, so the next getInstance creates a fresh
 * reader.
 */
#include "main/FieldDetailLayerReader.h"

#include "main/FieldDetailLayer.h"

FieldDetailLayerReader* FieldDetailLayerReader::s_instance = nullptr;

FieldDetailLayerReader* FieldDetailLayerReader::getInstance() {
    if (!s_instance)
        s_instance = new FieldDetailLayerReader();
    return s_instance;
}

void FieldDetailLayerReader::purge() {
    delete s_instance;
    s_instance = nullptr;
}

engine::Node* FieldDetailLayerReader::createNodeWithOptions(const engine::DocumentNode& options) {
    FieldDetailLayer* node = FieldDetailLayer::create();
    if (node)
        setPropsWithOptions(node, options);
    return node;
}
