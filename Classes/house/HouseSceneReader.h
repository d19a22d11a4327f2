#pragma once

#include "engine/documents/NodeReader.h"

class HouseSceneReader : public engine::NodeReader {
public:
    static constexpr const char* NAME = "HouseSceneReader";

    static HouseSceneReader* getInstance();
    static void purge();

    engine::Node* createNodeWithOptions(const engine::DocumentNode& options) override;

private:
    HouseSceneReader() = default;
    static HouseSceneReader* s_instance;
};
