/*
 * Creates HelpHouseLayer nodes for the document loader through one shared reader, built on first
 * use.
 */
#include "help/HelpHouseLayerReader.h"

#include "help/HelpHouseLayer.h"

HelpHouseLayerReader* HelpHouseLayerReader::s_instance = nullptr;

HelpHouseLayerReader* HelpHouseLayerReader::getInstance() {
    if (!s_instance)
        s_instance = new HelpHouseLayerReader();
    return s_instance;
}

// Clearing the pointer lets getInstance() build a new reader afterwards instead of returning the
// deleted one.
void HelpHouseLayerReader::purge() {
    delete s_instance;
    s_instance = nullptr;
}

engine::Node* HelpHouseLayerReader::createNodeWithOptions(const engine::DocumentNode& options) {
    HelpHouseLayer* node = HelpHouseLayer::create();
    if (node)
        setPropsWithOptions(node, options);
    return node;
}
