#pragma once

#include "engine/documents/NodeReader.h"

class PhotoLargeLayerReader : public engine::NodeReader {
public:
    static constexpr const char* NAME = "PhotoLargeLayerReader";

    static PhotoLargeLayerReader* getInstance();
    static void purge();

    engine::Node* createNodeWithOptions(const engine::DocumentNode& options) override;

private:
    PhotoLargeLayerReader() = default;
    static PhotoLargeLayerReader* s_instance;
};
