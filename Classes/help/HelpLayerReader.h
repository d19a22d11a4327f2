#pragma once

#include "engine/documents/NodeReader.h"

class HelpLayerReader : public engine::NodeReader {
public:
    static constexpr const char* NAME = "HelpLayerReader";

    static HelpLayerReader* getInstance();
    static void purge();

    engine::Node* createNodeWithOptions(const engine::DocumentNode& options) override;

private:
    HelpLayerReader() = default;
    static HelpLayerReader* s_instance;
};
