#pragma once

#include "engine/documents/NodeReader.h"

class ShopConfirmLayerReader : public engine::NodeReader {
public:
    static constexpr const char* NAME = "ShopConfirmLayerReader";

    static ShopConfirmLayerReader* getInstance();
    static void purge();

    engine::Node* createNodeWithOptions(const engine::DocumentNode& options) override;

private:
    ShopConfirmLayerReader() = default;
    static ShopConfirmLayerReader* s_instance;
};
