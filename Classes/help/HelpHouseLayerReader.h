#pragma once

#include "engine/documents/NodeReader.h"

class HelpHouseLayerReader : public engine::NodeReader {
public:
    static constexpr const char* NAME = "HelpHouseLayerReader";

    static HelpHouseLayerReader* getInstance();
    static void purge();

    engine::Node* createNodeWithOptions(const engine::DocumentNode& options) override;

private:
    HelpHouseLayerReader() = default;
    static HelpHouseLayerReader* s_instance;
};
