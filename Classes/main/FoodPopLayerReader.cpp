/*
 * Hands out one reader, created on first use and kept until purge, that turns document options
 * into a FoodPopLayer, or returns null when the layer cannot be created.
 */
#include "main/FoodPopLayerReader.h"

#include "main/FoodPopLayer.h"

FoodPopLayerReader* FoodPopLayerReader::s_instance = nullptr;

FoodPopLayerReader* FoodPopLayerReader::getInstance() {
    if (!s_instance)
        s_instance = new FoodPopLayerReader();
    return s_instance;
}

void FoodPopLayerReader::purge() {
    delete s_instance;
    s_instance = nullptr;
}

engine::Node* FoodPopLayerReader::createNodeWithOptions(const engine::DocumentNode& options) {
    FoodPopLayer* node = FoodPopLayer::create();
    if (node)
        setPropsWithOptions(node, options);
    return node;
}
