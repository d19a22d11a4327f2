/*
 * Creates LoginBonusLayer nodes for the document loader through one shared reader; purge deletes
 * it and clears the pointer, so a later getInstance starts again with a new one.
 */
#include "main/LoginBonusLayerReader.h"

#include "main/LoginBonusLayer.h"

LoginBonusLayerReader* LoginBonusLayerReader::s_instance = nullptr;

LoginBonusLayerReader* LoginBonusLayerReader::getInstance() {
    if (!s_instance)
        s_instance = new LoginBonusLayerReader();
    return s_instance;
}

void LoginBonusLayerReader::purge() {
    delete s_instance;
    s_instance = nullptr;
}

engine::Node* LoginBonusLayerReader::createNodeWithOptions(const engine::DocumentNode& options) {
    LoginBonusLayer* node = LoginBonusLayer::create();
    if (node)
        setPropsWithOptions(node, options);
    return node;
}
