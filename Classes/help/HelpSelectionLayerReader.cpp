/*
 * Creates HelpSelectionLayer nodes for the document loader through one shared reader.
 */
#include "help/HelpSelectionLayerReader.h"

#include "help/HelpSelectionLayer.h"

HelpSelectionLayerReader* HelpSelectionLayerReader::s_instance = nullptr;

HelpSelectionLayerReader* HelpSelectionLayerReader::getInstance() {
    if (!s_instance)
        s_instance = new HelpSelectionLayerReader();
    return s_instance;
}

// Deletes the shared reader and forgets it, so the next getInstance() starts with a new one.
void HelpSelectionLayerReader::purge() {
    delete s_instance;
    s_instance = nullptr;
}

engine::Node* HelpSelectionLayerReader::createNodeWithOptions(const engine::DocumentNode& options) {
    HelpSelectionLayer* node = HelpSelectionLayer::create();
    if (node)
        setPropsWithOptions(node, options);
    return node;
}
