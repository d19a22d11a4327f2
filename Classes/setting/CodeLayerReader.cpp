/*
 * Creates the single reader on first use and lets it build a CodeLayer from document options;
 * purge() drops it, and the next getInstance() makes a new one.
 */
#include "setting/CodeLayerReader.h"

#include "setting/CodeLayer.h"

CodeLayerReader* CodeLayerReader::s_instance = nullptr;

CodeLayerReader* CodeLayerReader::getInstance() {
    if (!s_instance)
        s_instance = new CodeLayerReader();
    return s_instance;
}

void CodeLayerReader::purge() {
    delete s_instance;
    s_instance = nullptr;
}

engine::Node* CodeLayerReader::createNodeWithOptions(const engine::DocumentNode& options) {
    CodeLayer* node = CodeLayer::create();
    // The properties are applied to a created node only; a failed create() is passed on as null.
    if (node)
        setPropsWithOptions(node, options);
    return node;
}
