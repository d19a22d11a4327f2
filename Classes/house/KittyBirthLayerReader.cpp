#include "house/KittyBirthLayerReader.h"

#include "house/KittyBirthLayer.h"

KittyBirthLayerReader* KittyBirthLayerReader::s_instance = nullptr;

KittyBirthLayerReader* KittyBirthLayerReader::getInstance() {
    if (!s_instance)
        s_instance = new KittyBirthLayerReader();
    return s_instance;
}

void KittyBirthLayerReader::purge() {
    delete s_instance;
    s_instance = nullptr;
}

engine::Node* KittyBirthLayerReader::createNodeWithOptions(const engine::DocumentNode& options) {
    KittyBirthLayer* node = KittyBirthLayer::create();
    if (node)
        setPropsWithOptions(node, options);
    return node;
}
