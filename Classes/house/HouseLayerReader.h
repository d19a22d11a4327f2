#pragma once

#include "engine/documents/NodeReader.h"

class HouseLayerReader : public engine::NodeReader {
public:
    static constexpr const char* NAME = "HouseLayerReader";

    static HouseLayerReader* getInstance();
    static void purge();

    engine::Node* createNodeWithOptions(const engine::DocumentNode& options) override;

private:
    HouseLayerReader() = default;
    static HouseLayerReader* s_instance;
};
