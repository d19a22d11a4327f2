/*
 * Keeps one shared ShopConfirmLayerReader, made on first use and deleted by purge, and builds the
 * dialog from document options; a failed creation skips the properties and returns null.
 */
#include "shop/ShopConfirmLayerReader.h"

#include "shop/ShopConfirmLayer.h"

ShopConfirmLayerReader* ShopConfirmLayerReader::s_instance = nullptr;

ShopConfirmLayerReader* ShopConfirmLayerReader::getInstance() {
    if (!s_instance)
        s_instance = new ShopConfirmLayerReader();
    return s_instance;
}

void ShopConfirmLayerReader::purge() {
    delete s_instance;
    s_instance = nullptr;
}

engine::Node* ShopConfirmLayerReader::createNodeWithOptions(const engine::DocumentNode& options) {
    ShopConfirmLayer* node = ShopConfirmLayer::create();
    if (node)
        setPropsWithOptions(node, options);
    return node;
}
