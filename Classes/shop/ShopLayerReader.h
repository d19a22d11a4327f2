#pragma once

#include "engine/documents/NodeReader.h"

class ShopLayerReader : public engine::NodeReader {
public:
    static constexpr const char* NAME = "ShopLayerReader";

    static ShopLayerReader* getInstance();
    static void purge();

    engine::Node* createNodeWithOptions(const engine::DocumentNode& options) override;

private:
    ShopLayerReader() = default;
    static ShopLayerReader* s_instance;
};
