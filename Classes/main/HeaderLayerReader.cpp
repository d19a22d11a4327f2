/*
 * Creates HeaderLayer nodes for the document loader through one shared reader, made on first use;
 * after purge the next getInstance builds a new one.
 */
#include "main/HeaderLayerReader.h"

#include "main/HeaderLayer.h"

HeaderLayerReader* HeaderLayerReader::s_instance = nullptr;

HeaderLayerReader* HeaderLayerReader::getInstance() {
    if (!s_instance)
        s_instance = new HeaderLayerReader();
    return s_instance;
}

void HeaderLayerReader::purge() {
    delete s_instance;
    s_instance = nullptr;
}

engine::Node* HeaderLayerReader::createNodeWithOptions(const engine::DocumentNode& options) {
    HeaderLayer* node = HeaderLayer::create();
    if (node)
        setPropsWithOptions(node, options);
    return node;
}
