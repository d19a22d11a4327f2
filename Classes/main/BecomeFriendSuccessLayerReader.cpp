/*
 * Creates the success pop-up for a document node, through one shared reader that lives until
 * purge.
 */
#include "main/BecomeFriendSuccessLayerReader.h"

#include "main/BecomeFriendSuccessLayer.h"

BecomeFriendSuccessLayerReader* BecomeFriendSuccessLayerReader::s_instance = nullptr;

BecomeFriendSuccessLayerReader* BecomeFriendSuccessLayerReader::getInstance() {
    if (!s_instance)
        s_instance = new BecomeFriendSuccessLayerReader();
    return s_instance;
}

void BecomeFriendSuccessLayerReader::purge() {
    delete s_instance;
    s_instance = nullptr;
}

// When create fails, the options are not applied and the caller gets null.
engine::Node* BecomeFriendSuccessLayerReader::createNodeWithOptions(
    const engine::DocumentNode& options) {
    BecomeFriendSuccessLayer* node = BecomeFriendSuccessLayer::create();
    if (node)
        setPropsWithOptions(node, options);
    return node;
}
