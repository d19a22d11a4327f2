#pragma once

#include "engine/documents/NodeReader.h"

class SeedPopLayerReader : public engine::NodeReader {
public:
    static constexpr const char* NAME = "SeedPopLayerReader";

    static SeedPopLayerReader* getInstance();
    static void purge();

    engine::Node* createNodeWithOptions(const engine::DocumentNode& options) override;

private:
    SeedPopLayerReader() = default;
    static SeedPopLayerReader* s_instance;
};
