#pragma once

#include "engine/documents/NodeReader.h"

class HelpSelectionLayerReader : public engine::NodeReader {
public:
    static constexpr const char* NAME = "HelpSelectionLayerReader";

    static HelpSelectionLayerReader* getInstance();
    static void purge();

    engine::Node* createNodeWithOptions(const engine::DocumentNode& options) override;

private:
    HelpSelectionLayerReader() = default;
    static HelpSelectionLayerReader* s_instance;
};
