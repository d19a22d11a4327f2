#pragma once

#include "engine/documents/NodeReader.h"

class FoodPopLayerReader : public engine::NodeReader {
public:
    static constexpr const char* NAME = "FoodPopLayerReader";

    static FoodPopLayerReader* getInstance();
    static void purge();

    engine::Node* createNodeWithOptions(const engine::DocumentNode& options) override;

private:
    FoodPopLayerReader() = default;
    static FoodPopLayerReader* s_instance;
};
