#pragma once

#include "engine/documents/NodeReader.h"

class AlertLayerReader : public engine::NodeReader {
public:
    static constexpr const char* NAME = "AlertLayerReader";

    static AlertLayerReader* getInstance();
    static void purge();

    engine::Node* createNodeWithOptions(const engine::DocumentNode& options) override;

private:
    AlertLayerReader() = default;
    static AlertLayerReader* s_instance;
};
