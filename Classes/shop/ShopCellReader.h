#pragma once

#include "engine/documents/NodeReader.h"

class ShopCellReader : public engine::NodeReader {
public:
    static constexpr const char* NAME = "ShopCellReader";

    static ShopCellReader* getInstance();
    static void purge();

    engine::Node* createNodeWithOptions(const engine::DocumentNode& options) override;

private:
    ShopCellReader() = default;
    static ShopCellReader* s_instance;
};
