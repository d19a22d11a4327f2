#pragma once

#include "engine/documents/NodeReader.h"

class FieldDetailLayerReader : public engine::NodeReader {
public:
    static constexpr const char* NAME = "FieldDetailLayerReader";

    static FieldDetailLayerReader* getInstance();
    static void purge();

    engine::Node* createNodeWithOptions(const engine::DocumentNode& options) override;

private:
    FieldDetailLayerReader() = default;
    static FieldDetailLayerReader* s_instance;
};
