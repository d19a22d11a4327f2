#pragma once

#include "engine/documents/NodeReader.h"

class MenuLayerReader : public engine::NodeReader {
public:
    static constexpr const char* NAME = "MenuLayerReader";

    static MenuLayerReader* getInstance();
    static void purge();

    engine::Node* createNodeWithOptions(const engine::DocumentNode& options) override;

private:
    MenuLayerReader() = default;
    static MenuLayerReader* s_instance;
};
