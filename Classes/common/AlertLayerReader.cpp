/*
 * Creates AlertLayer nodes for the document loader through one shared reader, built on first use;
 * after purge, earlier pointers to it dangle and getInstance builds another.
 */
#include "common/AlertLayerReader.h"

#include "common/AlertLayer.h"

AlertLayerReader* AlertLayerReader::s_instance = nullptr;

AlertLayerReader* AlertLayerReader::getInstance() {
    if (!s_instance)
        s_instance = new AlertLayerReader();
    return s_instance;
}

void AlertLayerReader::purge() {
    delete s_instance;
    s_instance = nullptr;
}

engine::Node* AlertLayerReader::createNodeWithOptions(const engine::DocumentNode& options) {
    AlertLayer* node = AlertLayer::create();
    if (node)
        setPropsWithOptions(node, options);
    return node;
}
