#pragma once

#include "engine/documents/NodeReader.h"

class HeaderLayerReader : public engine::NodeReader {
public:
    static constexpr const char* NAME = "HeaderLayerReader";

    static HeaderLayerReader* getInstance();
    static void purge();

    engine::Node* createNodeWithOptions(const engine::DocumentNode& options) override;

private:
    HeaderLayerReader() = default;
    static HeaderLayerReader* s_instance;
};
