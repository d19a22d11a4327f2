/*
 * Creates ShopLayer nodes from document options through one shared reader, made on first use;
 * after purge() the next getInstance() makes a new one.
 */
#include "shop/ShopLayerReader.h"

#include "shop/ShopLayer.h"

ShopLayerReader* ShopLayerReader::s_instance = nullptr;

ShopLayerReader* ShopLayerReader::getInstance() {
    if (!s_instance)
        s_instance = new ShopLayerReader();
    return s_instance;
}

void ShopLayerReader::purge() {
    delete s_instance;
    s_instance = nullptr;
}

engine::Node* ShopLayerReader::createNodeWithOptions(const engine::DocumentNode& options) {
    ShopLayer* node = ShopLayer::create();
    if (node)
        setPropsWithOptions(node, options);
    return node;
}
