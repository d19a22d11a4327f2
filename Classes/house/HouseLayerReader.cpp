/*
 * Turns a document node into a HouseLayer through one shared reader, made on first request.
 */
#include "house/HouseLayerReader.h"

#include "house/HouseLayer.h"

HouseLayerReader* HouseLayerReader::s_instance = nullptr;

HouseLayerReader* HouseLayerReader::getInstance() {
    if (!s_instance)
        s_instance = new HouseLayerReader();
    return s_instance;
}

void HouseLayerReader::purge() {
    delete s_instance;
    // Cleared so that the next getInstance makes a new reader.
    s_instance = nullptr;
}

engine::Node* HouseLayerReader::createNodeWithOptions(const engine::DocumentNode& options) {
    HouseLayer* node = HouseLayer::create();
    if (node)
        setPropsWithOptions(node, options);
    return node;
}
