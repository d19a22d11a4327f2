#pragma once

#include "engine/documents/NodeReader.h"

class BecomeFriendFailureLayerReader : public engine::NodeReader {
public:
    static constexpr const char* NAME = "BecomeFriendFailureLayerReader";

    static BecomeFriendFailureLayerReader* getInstance();
    static void purge();

    engine::Node* createNodeWithOptions(const engine::DocumentNode& options) override;

private:
    BecomeFriendFailureLayerReader() = default;
    static BecomeFriendFailureLayerReader* s_instance;
};
