/*
 * Keeps one lazily made reader, which creates a PhotoLayer and applies the document's options to
 * it; after purge() frees the reader, the next getInstance() makes a fresh one.
 */
#include "common/PhotoLayerReader.h"

#include "common/PhotoLayer.h"

PhotoLayerReader* PhotoLayerReader::s_instance = nullptr;

PhotoLayerReader* PhotoLayerReader::getInstance() {
    if (!s_instance)
        s_instance = new PhotoLayerReader();
    return s_instance;
}

void PhotoLayerReader::purge() {
    delete s_instance;
    s_instance = nullptr;
}

engine::Node* PhotoLayerReader::createNodeWithOptions(const engine::DocumentNode& options) {
    PhotoLayer* node = PhotoLayer::create();
    if (node)
        setPropsWithOptions(node, options);
    return node;
}
