/*
 * Creates SeedPopLayer nodes and applies the document's options to them, through one reader built
 * on first use.
 */
#include "main/SeedPopLayerReader.h"

#include "main/SeedPopLayer.h"

SeedPopLayerReader* SeedPopLayerReader::s_instance = nullptr;

SeedPopLayerReader* SeedPopLayerReader::getInstance() {
    if (!s_instance)
        s_instance = new SeedPopLayerReader();
    return s_instance;
}

void SeedPopLayerReader::purge() {
    delete s_instance;
    // Clearing the pointer lets the next getInstance build a new reader.
    s_instance = nullptr;
}

engine::Node* SeedPopLayerReader::createNodeWithOptions(const engine::DocumentNode& options) {
    SeedPopLayer* node = SeedPopLayer::create();
    if (node)
        setPropsWithOptions(node, options);
    return node;
}
