#pragma once

#include "engine/documents/NodeReader.h"

class LoginBonusLayerReader : public engine::NodeReader {
public:
    static constexpr const char* NAME = "LoginBonusLayerReader";

    static LoginBonusLayerReader* getInstance();
    static void purge();

    engine::Node* createNodeWithOptions(const engine::DocumentNode& options) override;

private:
    LoginBonusLayerReader() = default;
    static LoginBonusLayerReader* s_instance;
};
