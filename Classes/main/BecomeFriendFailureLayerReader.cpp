/*
 * Creates the failure pop-up for a document node and applies the node's options, through one
 * shared reader built on first use.
 */
#include "main/BecomeFriendFailureLayerReader.h"

#include "main/BecomeFriendFailureLayer.h"

BecomeFriendFailureLayerReader* BecomeFriendFailureLayerReader::s_instance = nullptr;

BecomeFriendFailureLayerReader* BecomeFriendFailureLayerReader::getInstance() {
    if (!s_instance)
        s_instance = new BecomeFriendFailureLayerReader();
    return s_instance;
}

// Clearing the pointer lets the next getInstance build a new reader; pointers handed out earlier
// are dead.
void BecomeFriendFailureLayerReader::purge() {
    delete s_instance;
    s_instance = nullptr;
}

engine::Node* BecomeFriendFailureLayerReader::createNodeWithOptions(
    const engine::DocumentNode& options) {
    BecomeFriendFailureLayer* node = BecomeFriendFailureLayer::create();
    if (node)
        setPropsWithOptions(node, options);
    return node;
}
