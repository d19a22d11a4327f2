#pragma once

#include "engine/documents/NodeReader.h"

class CodeLayerReader : public engine::NodeReader {
public:
    static constexpr const char* NAME = "CodeLayerReader";

    static CodeLayerReader* getInstance();
    static void purge();

    engine::Node* createNodeWithOptions(const engine::DocumentNode& options) override;

private:
    CodeLayerReader() = default;
    static CodeLayerReader* s_instance;
};
