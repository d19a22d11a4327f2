/*
 * Keeps one shared ShopCellReader, created on demand and dropped by purge, and builds each
 * ShopCell before applying the document options to it.
 */
#include "shop/ShopCellReader.h"

#include "shop/ShopCell.h"

ShopCellReader* ShopCellReader::s_instance = nullptr;

ShopCellReader* ShopCellReader::getInstance() {
    if (!s_instance)
        s_instance = new ShopCellReader();
    return s_instance;
}

void ShopCellReader::purge() {
    delete s_instance;
    // Without this, getInstance would return the deleted reader.
    s_instance = nullptr;
}

engine::Node* ShopCellReader::createNodeWithOptions(const engine::DocumentNode& options) {
    ShopCell* node = ShopCell::create();
    if (node)
        setPropsWithOptions(node, options);
    return node;
}
