/*
 * Declares the shared reader that builds a LoginBonusLayer when a document is loaded.
 */
#pragma once

#include "common/LayerReader.h"
#include "main/LoginBonusLayer.h"

class LoginBonusLayerReader : public LayerReader<LoginBonusLayer, LoginBonusLayerReader> {
public:
    static constexpr const char* NAME = "LoginBonusLayerReader";

private:
    friend LayerReader;
    LoginBonusLayerReader() = default;
};
