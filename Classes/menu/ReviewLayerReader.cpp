/*
 * Creates the single reader on first use and lets it build a ReviewLayer from document options;
 * purge() drops it, and the next getInstance() makes a new one.
 */
#include "menu/ReviewLayerReader.h"

#include "menu/ReviewLayer.h"

ReviewLayerReader* ReviewLayerReader::s_instance = nullptr;

ReviewLayerReader* ReviewLayerReader::getInstance() {
    if (!s_instance)
        s_instance = new ReviewLayerReader();
    return s_instance;
}

void ReviewLayerReader::purge() {
    delete s_instance;
    s_instance = nullptr;
}

engine::Node* ReviewLayerReader::createNodeWithOptions(const engine::DocumentNode& options) {
    ReviewLayer* node = ReviewLayer::create();
    // The properties are applied to a created node only; a failed create() is passed on as null.
    if (node)
        setPropsWithOptions(node, options);
    return node;
}
