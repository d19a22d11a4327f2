#pragma once

#include "engine/documents/NodeReader.h"

class PhotoLayerReader : public engine::NodeReader {
public:
    static constexpr const char* NAME = "PhotoLayerReader";

    static PhotoLayerReader* getInstance();
    static void purge();

    engine::Node* createNodeWithOptions(const engine::DocumentNode& options) override;

private:
    PhotoLayerReader() = default;
    static PhotoLayerReader* s_instance;
};
