#pragma once

#include "engine/documents/NodeReader.h"

class BecomeFriendSuccessLayerReader : public engine::NodeReader {
public:
    static constexpr const char* NAME = "BecomeFriendSuccessLayerReader";

    static BecomeFriendSuccessLayerReader* getInstance();
    static void purge();

    engine::Node* createNodeWithOptions(const engine::DocumentNode& options) override;

private:
    BecomeFriendSuccessLayerReader() = default;
    static BecomeFriendSuccessLayerReader* s_instance;
};
