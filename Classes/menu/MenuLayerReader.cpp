/*
 * Creates the single reader on first use and lets it build a MenuLayer from document options;
 * purge() drops it, and the next getInstance() makes a new one.
 */
#include "menu/MenuLayerReader.h"

#include "menu/MenuLayer.h"

MenuLayerReader* MenuLayerReader::s_instance = nullptr;

MenuLayerReader* MenuLayerReader::getInstance() {
    if (!s_instance)
        s_instance = new MenuLayerReader();
    return s_instance;
}

void MenuLayerReader::purge() {
    delete s_instance;
    s_instance = nullptr;
}

engine::Node* MenuLayerReader::createNodeWithOptions(const engine::DocumentNode& options) {
    MenuLayer* node = MenuLayer::create();
    // The properties are applied to a created node only; a failed create() is passed on as null.
    if (node)
        setPropsWithOptions(node, options);
    return node;
}
