#pragma once

#include "engine/documents/NodeReader.h"

class SettingLayerReader : public engine::NodeReader {
public:
    static constexpr const char* NAME = "SettingLayerReader";

    static SettingLayerReader* getInstance();
    static void purge();

    engine::Node* createNodeWithOptions(const engine::DocumentNode& options) override;

private:
    SettingLayerReader() = default;
    static SettingLayerReader* s_instance;
};
