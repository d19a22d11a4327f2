#pragma once

#include "engine/documents/NodeReader.h"

class ReviewLayerReader : public engine::NodeReader {
public:
    static constexpr const char* NAME = "ReviewLayerReader";

    static ReviewLayerReader* getInstance();
    static void purge();

    engine::Node* createNodeWithOptions(const engine::DocumentNode& options) override;

private:
    ReviewLayerReader() = default;
    static ReviewLayerReader* s_instance;
};
