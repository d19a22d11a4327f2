#pragma once

#include "engine/documents/NodeReader.h"

class KittyBirthLayerReader : public engine::NodeReader {
public:
    static constexpr const char* NAME = "KittyBirthLayerReader";

    static KittyBirthLayerReader* getInstance();
    static void purge();

    engine::Node* createNodeWithOptions(const engine::DocumentNode& options) override;

private:
    KittyBirthLayerReader() = default;
    static KittyBirthLayerReader* s_instance;
};
