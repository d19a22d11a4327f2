/*
 * Creates HelpLayer nodes for the document loader through one shared reader.
 */
#include "help/HelpLayerReader.h"

#include "help/HelpLayer.h"

HelpLayerReader* HelpLayerReader::s_instance = nullptr;

HelpLayerReader* HelpLayerReader::getInstance() {
    if (!s_instance)
        s_instance = new HelpLayerReader();
    return s_instance;
}

// After this, getInstance() builds a new reader; with no reader yet, the delete does nothing.
void HelpLayerReader::purge() {
    delete s_instance;
    s_instance = nullptr;
}

engine::Node* HelpLayerReader::createNodeWithOptions(const engine::DocumentNode& options) {
    HelpLayer* node = HelpLayer::create();
    if (node)
        setPropsWithOptions(node, options);
    return node;
}
