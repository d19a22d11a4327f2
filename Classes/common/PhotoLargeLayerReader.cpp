/*
 * Makes one shared reader on first use, which creates PhotoLargeLayer nodes and fills them from a
 * document's options.
 */
#include "common/PhotoLargeLayerReader.h"

#include "common/PhotoLargeLayer.h"

PhotoLargeLayerReader* PhotoLargeLayerReader::s_instance = nullptr;

PhotoLargeLayerReader* PhotoLargeLayerReader::getInstance() {
    if (!s_instance)
        s_instance = new PhotoLargeLayerReader();
    return s_instance;
}

void PhotoLargeLayerReader::purge() {
    delete s_instance;
    // Cleared so that a later getInstance makes a new reader instead of returning the deleted one.
    s_instance = nullptr;
}

engine::Node* PhotoLargeLayerReader::createNodeWithOptions(const engine::DocumentNode& options) {
    PhotoLargeLayer* node = PhotoLargeLayer::create();
    if (node)
        setPropsWithOptions(node, options);
    return node;
}
